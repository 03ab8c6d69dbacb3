// The document viewer in Chromium, given documents as Dockwell sends them
// (a reply's `doc`): pages poured and stamped, "Print" printing the viewer's
// pages alone, "Back to editing" only with a back action, closing, and the
// zoom following the window.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page, work;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  work = mkdtempSync(join(tmpdir(), "dw-e2e-viewer-"));
  await signIn(page);
  await page.waitForSelector("#list .case-row");
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => window.printed.push(document.body.classList.contains("print-doc"));
  });
});

after(async () => {
  await browser?.close();
  await dw?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A document as viewerDoc makes it.
function viewerDoc(title, html, back) {
  return {
    title, html,
    single: { headLeft: "Kestrel & Co.", headRight: "", footLeft: title, footRight: "Generated with Dockwell" },
    many: { headLeft: "Kestrel & Co.", headRight: "{i}", footLeft: title, footRight: "Page {i} of {n}" },
    ...(back ? { back } : {}),
  };
}

const show = (doc) => page.evaluate((doc) => window.dockwell.showDoc(doc), doc);
const slots = () => page.$$eval("#doc-pages .page", (pages) => pages.map((p) =>
  [".pg-l", ".pg-no", ".pg-fl", ".pg-fr"].map((s) => p.querySelector(s).textContent)));
const long = Array.from({ length: 70 }, (_, i) => `<p>Paragraph ${i + 1}: ${"words ".repeat(40)}</p>`).join("");
let count = 0;

test("a one-page document: no page number, the title and 'Generated with Dockwell' at its foot", async () => {
  await show(viewerDoc("Receipt RCT-0001", "<h1>Receipt</h1><p>Paid</p>"));
  assert.equal(await page.isVisible("#docRoot"), true);
  assert.equal(await page.textContent("#doc-title"), "Receipt RCT-0001");
  assert.deepEqual(await slots(), [["Kestrel & Co.", "", "Receipt RCT-0001", "Generated with Dockwell"]]);
  assert.equal(await page.isVisible("#doc-back"), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), "doc-print");
});

test("a longer document numbers its pages, and 'Back to editing' comes with a back action", async () => {
  await show(viewerDoc("Invoice INV-0042", long, "start"));
  const s = await slots();
  count = s.length;
  assert.ok(count > 1);
  s.forEach((slot, k) => assert.deepEqual(slot, ["Kestrel & Co.", String(k + 1), "Invoice INV-0042", `Page ${k + 1} of ${count}`]));
  assert.equal(await page.isVisible("#doc-back"), true);
});

test("a firm's name or a title with braces is printed as it is, never given page numbers", async () => {
  const doc = viewerDoc("Brief {{n}}", long);
  for (const s of [doc.single, doc.many]) s.headLeft = "{{i}} & {{n}} Chambers}}";
  doc.many.footLeft = doc.single.footLeft = "Brief {{n}}";
  await show(doc);
  const s = await slots();
  assert.ok(s.length > 1);
  s.forEach((slot, k) =>
    assert.deepEqual(slot, ["{i} & {n} Chambers}", String(k + 1), "Brief {n}", `Page ${k + 1} of ${s.length}`]));
});

test("Print prints the viewer's pages alone, one per A4 sheet, and the state clears after", async () => {
  await page.click("#doc-print");
  await page.waitForFunction(() => window.printed.length === 1);
  assert.deepEqual(await page.evaluate(() => window.printed), [true]);
  const file = join(work, "doc.pdf");
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  assert.match(info, new RegExp(`^Pages:\\s+${count}$`, "m"));
  assert.match(info, /^Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)$/m);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.match(text, new RegExp(`Page 2 of ${count}`));
  assert.doesNotMatch(text, /Sign out|Case Readiness/);
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  assert.equal(await page.evaluate(() => document.body.classList.contains("print-doc")), false);
});

test("the zoom fits the window: full size from 826 px, 0.3 at the least", async () => {
  // The zoom once the page has taken the new width and its resize event has
  // been handled (fitDoc runs on it): a frame's rendering step sends resize
  // events before its animation-frame callbacks, and a loaded machine gets
  // there late.
  const zoomAt = async (width) => {
    await page.setViewportSize({ width, height: 800 });
    await page.waitForFunction((w) => window.innerWidth === w, width);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return page.$eval("#doc-pages", (e) => Number(e.style.zoom));
  };
  assert.equal(await zoomAt(1200), 1);
  assert.equal(await zoomAt(826 + 32), 1);
  const mid = await zoomAt(600);
  assert.ok(mid > 0.3 && mid < 1, String(mid));
  assert.equal(await zoomAt(260), 0.3);
  await page.setViewportSize({ width: 1440, height: 900 });
});

test("Close empties the viewer and gives the keyboard back", async () => {
  await page.click("#doc-close");
  assert.equal(await page.isVisible("#docRoot"), false);
  assert.equal(await page.$$eval("#doc-pages .page", (p) => p.length), 0);
  assert.equal(await page.evaluate(() => document.getElementById("app").inert), false);
});
