// The sample case's trial bundle in Chromium, as a user makes it: the
// Bundle Builder, a compile with its status and page count, the index's
// references against the stamped page numbers, printing to PDF (every sheet
// A4, as many as the preview shows, each numbered as the index says), the
// cache and the discard rule, "Print case bundle", and the keyboard alone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, compileBundle } from "./harness.mjs";

const GREENFIELD = "Greenfield Properties Ltd v. Coastline Builders Ltd";
const COMPILED = /^Compiled 7 documents into (\d+) numbered pages plus cover\.$/;

let dw, browser, page, work;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  work = mkdtempSync(join(tmpdir(), "dw-e2e-bundle-"));
  await signIn(page);
  await page.waitForSelector("#list .case-row");
  // Printing is counted, not shown: a test cannot answer a print dialog.
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => window.printed.push(document.body.className);
  });
});

after(async () => {
  await browser?.close();
  await dw?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const status = () => page.textContent("#bundle-status");

async function openInBundle(name) {
  await page.click(`#top [data-value="bundle"]`);
  await page.click(`#list .case-row:has(.cr-name:text-is("${name}"))`);
  await page.waitForFunction((name) => document.querySelector("#main h1")?.textContent === name, name);
}

const compile = () => compileBundle(page);

// Each preview page: its number, footer texts and first block's text.
const previewPages = () =>
  page.$$eval("#bundle-pages .page", (pages) =>
    pages.map((p) => ({
      cover: p.classList.contains("cover-page"),
      headLeft: p.querySelector(".pg-l").textContent,
      no: p.querySelector(".pg-no").textContent,
      footLeft: p.querySelector(".pg-fl").textContent,
      footRight: p.querySelector(".pg-fr").textContent,
      label: p.querySelector(".doc-title")?.textContent ?? null,
      divider: p.querySelector(".dv-letter")?.textContent ?? null,
    })));

test("the Bundle Builder shows the sample case's documents by tab", async () => {
  await openInBundle(GREENFIELD);
  assert.equal(await page.textContent("#top [aria-pressed=true]"), "Bundle Builder");
  assert.equal(await page.textContent("#list .case-row.current .cr-fig"), "7 documents");
  assert.equal(await page.textContent(".bb-count"), "Documents · 7 of 7 included");
  assert.equal(await page.textContent(".bb-empty h2"), "Arrange, then compile");
  assert.equal(await status(), "");
  assert.equal(await page.isDisabled("[data-act=printBundle]"), true);
  assert.equal(await page.isDisabled("[data-act=saveBundlePdf]"), true);
  const tabs = await page.$$eval(".bb-doc select", (s) => s.map((e) => e.value));
  assert.deepEqual(tabs, ["A", "A", "A", "A", "B", "C", "D"]);
});

let numbered = 0;

test("compiling shows the cover and the numbered pages, and marks the checklist item", async () => {
  const done = await compile();
  const m = done.match(COMPILED);
  assert.ok(m, done);
  numbered = Number(m[1]);
  await page.waitForSelector(".toast:text('Marked done: Maintain a clean paginated record and trial bundle')");
  assert.equal(await page.textContent("[data-act=compile]"), "Compile again");
  assert.equal(await page.isDisabled("[data-act=printBundle]"), false);
  assert.equal(await page.isDisabled("[data-act=saveBundlePdf]"), false);
  assert.equal(await page.isVisible(".bb-empty"), false);

  const pages = await previewPages();
  assert.equal(pages.length, numbered + 1);
  assert.equal(pages[0].cover, true);
  pages.slice(1).forEach((p, k) => {
    assert.equal(p.no, String(k + 1));
    assert.equal(p.headLeft, "Suit No: LD/2741/GCM/2026");
    assert.equal(p.footLeft, `${GREENFIELD} · Trial Bundle`);
    assert.equal(p.footRight, `Page ${k + 1} of ${numbered}`);
  });
  assert.deepEqual(pages.filter((p) => p.divider).map((p) => p.divider), ["A", "B", "C", "D"]);
  const cover = await page.textContent("#bundle-pages .cover");
  assert.match(cover, /IKEJA JUDICIAL DIVISION/);
  assert.match(cover, new RegExp(`Compiled \\d+ \\w+ \\d{4} · ${numbered} numbered pages`));
});

test("every index reference starts at the page that begins its document", async () => {
  const rows = await page.$$eval("#bundle-pages table.index tbody tr:not(.ix-tab)", (trs) =>
    trs.map((tr) => ({ type: tr.cells[1].firstChild.textContent.trim(), ref: tr.querySelector(".pp").textContent })));
  assert.equal(rows.length, 7);
  const pages = await previewPages();
  const byNumber = new Map(pages.filter((p) => !p.cover).map((p) => [p.no, p]));
  let last = 0;
  for (const { type, ref } of rows) {
    const [start, end = start] = ref.split("–").map(Number);
    assert.ok(start > last, `${type} starts at ${start}`);
    assert.equal(byNumber.get(String(start)).label, type, `page ${start}`);
    for (let n = start + 1; n <= end; n++) assert.equal(byNumber.get(String(n)).label, null);
    last = end;
  }
});

test("printed to PDF, every sheet is A4, as many as the preview shows, numbered as it is", async () => {
  await page.click("[data-act=printBundle]");
  await page.waitForFunction(() => window.printed.length === 1);
  assert.deepEqual(await page.evaluate(() => window.printed), [""]);
  const file = join(work, "bundle.pdf");
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const info = execFileSync("pdfinfo", ["-f", "1", "-l", "9999", file], { encoding: "utf8" });
  assert.match(info, new RegExp(`^Pages:\\s+${numbered + 1}$`, "m"));
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
  assert.equal(sizes.length, numbered + 1);
  for (const [, w, h] of sizes) {
    assert.ok(Math.abs(Number(w) - 595.28) < 1 && Math.abs(Number(h) - 841.89) < 1, `${w} x ${h}`);
  }
  for (let k = 1; k <= numbered; k++) {
    const text = execFileSync("pdftotext", ["-f", String(k + 1), "-l", String(k + 1), "-layout", file, "-"],
      { encoding: "utf8" });
    const head = text.split("\n").find((l) => l.includes("Suit No:"));
    assert.ok(head, `page ${k}: ${text.slice(0, 200)}`);
    assert.match(head, new RegExp(`\\s${k}\\s*$`), `page ${k}: ${head}`);
    assert.match(text, new RegExp(`Page ${k} of ${numbered}`));
  }
  const cover = execFileSync("pdftotext", ["-f", "1", "-l", "1", file, "-"], { encoding: "utf8" });
  assert.match(cover, /IN THE HIGH COURT OF LAGOS STATE/);
  assert.doesNotMatch(cover, /Page \d+ of/);
});

test("in a browser, Save as PDF says the PDF is made from the window, and nothing else", async () => {
  let downloads = 0;
  page.on("download", () => ++downloads);
  await page.click("[data-act=saveBundlePdf]");
  await page.waitForSelector(
    ".toast:text('The bundle PDF is made from the Dockwell window: open it there to save one.')");
  assert.equal(downloads, 0);
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), numbered + 1);

  // From the case workspace after a reload: the pages are laid out again
  // first, then the same sentence.
  const printed = await page.evaluate(() => window.printed);
  await page.reload();
  await page.waitForSelector("#list .case-row");
  await page.evaluate((printed) => {
    window.printed = printed;
    window.print = () => window.printed.push(document.body.className);
  }, printed);
  await page.click(`#top [data-value="tracker"]`);
  await page.click(`#list .case-row:has(.cr-name:text-is("${GREENFIELD}"))`);
  await page.click(".ws-actions [data-act=saveCaseBundlePdf]");
  await page.waitForSelector(
    ".toast:text('The bundle PDF is made from the Dockwell window: open it there to save one.')");
  assert.equal(downloads, 0);
  assert.equal(await page.textContent(`#top [data-act=mod][aria-pressed=true]`), "Bundle Builder");
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), numbered + 1);
  assert.deepEqual(page.errors, []);
});

test("another case and back finds the compiled bundle; a change discards it", async () => {
  await openInBundle("Doe v. First Meridian Bank Plc");
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), 0);
  assert.equal(await page.textContent(".bb-empty h2"), "No documents to compile yet");
  assert.equal(await page.isDisabled("[data-act=compile]"), true);

  await openInBundle(GREENFIELD);
  assert.equal(await status(), "Bundle compiled and ready to print.");
  assert.equal(await page.textContent("[data-act=compile]"), "Compile again");
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), numbered + 1);

  await page.fill("#bb-title", "Trial Bundle Volume 1");
  await page.waitForFunction(() =>
    document.querySelector("#bundle-status").textContent === "Changes made. Compile again to update the bundle.");
  assert.equal(await page.isDisabled("[data-act=printBundle]"), true);
  assert.equal(await page.isDisabled("[data-act=saveBundlePdf]"), true);
  assert.equal(await page.textContent("[data-act=compile]"), "Compile bundle");
  // The pages stay in view until the pane is drawn anew.
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), numbered + 1);
  assert.equal(await page.inputValue("#bb-title"), "Trial Bundle Volume 1");
});

test("Print case bundle compiles first when the bundle is not current, then prints", async () => {
  await page.click(`#top [data-value="tracker"]`);
  await page.click("[data-act=printCaseBundle]");
  await page.waitForFunction(() => window.printed.length === 2, null, { timeout: 30000 });
  assert.equal(await page.textContent("#top [aria-pressed=true]"), "Bundle Builder");
  assert.match(await status(), COMPILED);
  const footer = await page.textContent("#bundle-pages .page:nth-child(2) .pg-fl");
  assert.equal(footer, `${GREENFIELD} · Trial Bundle Volume 1`);

  // Now current: printed at once, without compiling again.
  await page.click(`#top [data-value="tracker"]`);
  await page.click("[data-act=printCaseBundle]");
  await page.waitForFunction(() => window.printed.length === 3);
  assert.equal(await status(), "Bundle compiled and ready to print.");
});

test("moving, excluding and dating documents change the next compile", async () => {
  const entries = () => page.$$eval(".bb-doc .bb-doc-name", (e) => e.map((x) => x.textContent));
  const before = await entries();
  // The letter of demand (tab D) moves to tab A: it goes last there.
  const letter = await page.$eval(`.bb-doc:has(.bb-doc-name:text-is("Letter of Demand.pdf"))`, (li) => li.id.slice(4));
  await page.selectOption(`#bbt-${letter}`, "A");
  await page.waitForFunction(() => document.querySelectorAll(".bb-group").length === 3);
  const moved = await entries();
  assert.equal(moved.indexOf("Letter of Demand.pdf"), 4);
  assert.equal(await page.evaluate(() => document.activeElement.id), `bbt-${letter}`);
  // ↑ moves it above the statement of defence.
  await page.click(`#bbu-${letter}`);
  await page.waitForFunction(() => document.querySelectorAll(".bb-doc-name")[3].textContent === "Letter of Demand.pdf");
  assert.equal(await page.evaluate(() => document.activeElement.id), `bbu-${letter}`);
  // Excluded: listed at reduced opacity, left out of the bundle.
  await page.uncheck(`#bbi-${letter}`);
  await page.waitForSelector(`#bbd-${letter}.excluded`);
  assert.equal(await page.textContent(".bb-count"), "Documents · 6 of 7 included");
  assert.equal((await entries()).length, before.length);
  assert.match(await compile(), /^Compiled 6 documents into \d+ numbered pages plus cover\.$/);
  const index = await page.textContent("#bundle-pages table.index");
  assert.doesNotMatch(index, /Pre-action/);
});

test("the whole task with the keyboard alone", async () => {
  await page.click(`#top [data-value="tracker"]`);
  await page.focus(`#top [data-value="bundle"]`);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#bundle-pages");
  const tabTo = async (selector, limit = 80) => {
    for (let i = 0; i < limit; i++) {
      if (await page.evaluate((s) => document.activeElement?.matches(s), selector)) return;
      await page.keyboard.press("Tab");
    }
    throw new Error(`Tab never reached ${selector}`);
  };
  // Cover page off with the space bar, then compile and print with Enter.
  await tabTo("[data-act=bundleCover]");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => document.querySelector("#bundle-status").textContent.startsWith("Changes made")
    || document.querySelector("[data-act=bundleCover]").checked === false);
  await page.focus("#main h1");
  await tabTo("[data-act=compile]");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => /^Compiled/.test(document.querySelector("#bundle-status").textContent));
  assert.doesNotMatch(await status(), /plus cover/);
  await tabTo("[data-act=printBundle]");
  const printed = await page.evaluate(() => window.printed.length);
  await page.keyboard.press("Enter");
  await page.waitForFunction((n) => window.printed.length === n + 1, printed);
});

test("a document's date is typed and shown day first, under a US or a British locale", async () => {
  for (const locale of ["en-US", "en-GB"]) {
    const other = await launchBrowser({ locale });
    try {
      const tab = await openPage(other.context, dw.url);
      await signIn(tab);
      await tab.click(`#top [data-value="bundle"]`);
      await tab.click(`#list .case-row:has(.cr-name:text-is("${GREENFIELD}"))`);
      await tab.waitForSelector(`.bb-doc:has(.bb-doc-name:text-is("Writ of Summons.docx"))`);
      const writ = await tab.$eval(`.bb-doc:has(.bb-doc-name:text-is("Writ of Summons.docx"))`, (li) => li.id.slice(4));
      assert.equal(await tab.inputValue(`#bbdt-${writ}`), "2 Mar 2026");
      await tab.fill(`#bbdt-${writ}`, "01/02/2026");
      await tab.keyboard.press("Tab");
      await tab.waitForFunction((id) => document.getElementById(id).value === "1 Feb 2026", `bbdt-${writ}`);
      // Month first is not a day it guesses at: it says so and keeps the date.
      await tab.fill(`#bbdt-${writ}`, "02/13/2026");
      await tab.keyboard.press("Tab");
      await tab.waitForSelector(`.toast:text("Enter the document's date day first, as DD/MM/YYYY (2 March 2026 is 02/03/2026).")`);
      await tab.waitForFunction((id) => document.getElementById(id).value === "1 Feb 2026", `bbdt-${writ}`);
      await tab.fill(`#bbdt-${writ}`, "2/3/2026");
      await tab.keyboard.press("Tab");
      await tab.waitForFunction((id) => document.getElementById(id).value === "2 Mar 2026", `bbdt-${writ}`);
      assert.deepEqual(tab.errors, [], locale);
    } finally {
      await other.close();
    }
  }
});

// The focus goes to "Print bundle" where it is in sight beside the pages
// (the wide layout), else to the preview.
test("after a compile the preview is in view at every width, with the focus beside it", async () => {
  await openInBundle(GREENFIELD);
  for (const width of [1440, 1100, 760]) {
    await page.setViewportSize({ width, height: 900 });
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.focus("[data-act=compile]");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement?.matches("#bundle-preview, [data-act=printBundle]"), null,
      { timeout: 60000 });
    await page.waitForFunction(() => {
      const r = document.querySelector("#bundle-pages .page")?.getBoundingClientRect();
      const f = document.activeElement.getBoundingClientRect();
      return r && r.top < window.innerHeight && r.bottom > 0 && f.top < window.innerHeight && f.bottom > 0;
    });
    const focused = await page.evaluate(() => document.activeElement.dataset.act ?? document.activeElement.id);
    assert.equal(focused, width === 1440 ? "printBundle" : "bundle-preview", `at ${width}`);
  }
  await page.setViewportSize({ width: 1440, height: 900 });
  assert.deepEqual(page.errors, []);
});
