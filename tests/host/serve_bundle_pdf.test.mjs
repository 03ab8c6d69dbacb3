// "Save as PDF" in a browser, with `dockwell serve` on a computer with a
// display (Xvfb here): the pages the browser laid out are printed by the
// window's engine in a process of its own, and the bundle PDF made from
// them is downloaded. It is read as a court's e-filing portal would: qpdf
// finds nothing wrong; it has the preview's pages, each stamped with the
// number the preview shows; the typed exhibit's text is text; the scanned
// page's picture is the very JPEG that was filed, with the words recognised
// on it as text over it; every index row links to its document's first
// page; the bookmarks follow the tabs.
//
// Runs itself again under Xvfb. Exits with 77 (skipped) when Xvfb, qpdf or
// poppler's tools are missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, compileBundle, pdfText } from "../../e2e/harness.mjs";
import { onPath, underXvfb } from "../../e2e/desktop_harness.mjs";
import { exhibit, assertBundlePdf } from "./bundle_exhibit.mjs";

await underXvfb(import.meta.url, {
  what: "serve bundle PDF test",
  tools: ["Xvfb", "qpdf", "pdfinfo", "pdftoppm"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_SERVE_PDF_XVFB",
});

let served, browser, page, work, jpeg, scanWords;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "dw-serve-pdf-"));
  // A real JPEG for the scanned page: a typed page of its own drawn by
  // poppler at 150 dpi.
  const line = "BT /F1 14 Tf 60 760 Td (Scanned site plan of Plot 14) Tj ET";
  writeFileSync(join(work, "typed.pdf"), pdfText([
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    `<< /Length ${line.length} >>\nstream\n${line}\nendstream`,
  ]), "latin1");
  execFileSync("pdftoppm", ["-jpeg", "-singlefile", "-scale-to-x", "1240", "-scale-to-y", "1754",
    join(work, "typed.pdf"), join(work, "scan")]);
  jpeg = readFileSync(join(work, "scan.jpg"));

  served = await startDockwell({ display: true });
  const id = randomUUID();
  await served.editPractice((practice) => {
    practice.cases[0].docs.push({
      id, kind: "pdf", name: "Site plan exhibit.pdf", type: "Exhibit / document", section: "C",
      date: "2026-02-01", include: true, added: 0,
    });
  });
  writeFileSync(join(served.dataDir, "documents", `${id}.bin`), exhibit({ jpeg, width: 1240, height: 1754 }));
  // Filed while Dockwell was stopped: it recognises the scanned page once it
  // starts again (the test waits for it to be done).
  await served.editPractice(() => {});
  scanWords = join(served.dataDir, "documents", `${id}.words`);
  browser = await launchBrowser();
  page = await openPage(browser.context, served.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

after(async () => {
  await browser?.close();
  await served?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("Save as PDF through serve: the preview's pages, numbers, text, pictures, links and bookmarks", async () => {
  for (let waited = 0; !(existsSync(scanWords) && /"done"/.test(readFileSync(scanWords, "utf8"))); waited += 100) {
    assert.ok(waited < 60000, "the scanned page was never recognised");
    await new Promise((r) => setTimeout(r, 100));
  }
  await page.click(`#top [data-value="bundle"]`);
  await page.click(`#list .case-row:has(.cr-name:text-is("Greenfield Properties Ltd v. Coastline Builders Ltd"))`);
  await page.waitForSelector("[data-act=compile]");
  await compileBundle(page);
  const stamps = await page.$$eval("#bundle-pages .page", (pages) => pages.map((p) => p.querySelector(".pg-no").textContent));
  const refs = await page.$$eval("#bundle-pages tr[data-doc] .pp", (cells) => cells.map((td) => td.textContent));

  const [download] = await Promise.all([
    page.waitForEvent("download", { timeout: 120000 }),
    page.click("[data-act=saveBundlePdf]"),
  ]);
  assert.equal(download.suggestedFilename(), "Trial Bundle - LD-2741-GCM-2026.pdf");
  const file = join(work, "bundle.pdf");
  await download.saveAs(file);

  assertBundlePdf(file, stamps, refs);
  // The scan's picture: the filed JPEG's bytes, whole, in the bundle.
  assert.ok(readFileSync(file).includes(jpeg), "the scanned page's JPEG is in the bundle as it was filed");
  // Its recognised words are text on its sheet, and on no other.
  const pages = stamps.map((_, i) => execFileSync("pdftotext", ["-f", `${i + 1}`, "-l", `${i + 1}`, file, "-"]).toString());
  const withScan = pages.map((text, i) => (/Scanned site plan of Plot 14/.test(text) ? i : -1)).filter((i) => i >= 0);
  assert.equal(withScan.length, 1, "the scanned page's words, as text");

  // Printing in a browser is the preview's, display or not: only the window
  // prints a file.
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  await page.click("[data-act=printBundle]");
  await page.waitForFunction(() => window.printed === 1);
  const notices = await page.$$eval(".toast", (list) => list.map((t) => t.textContent));
  assert.ok(!notices.some((n) => /print/i.test(n)), notices.join("; "));
  assert.deepEqual(page.errors, []);
});
