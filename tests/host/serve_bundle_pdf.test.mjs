// "Save as PDF" in a browser, with `dockwell serve` on a computer with a
// display (Xvfb here): the pages the browser laid out are printed by the
// window's engine in a process of its own, and the bundle PDF made from
// them is downloaded. It is read as a court's e-filing portal would: qpdf
// finds nothing wrong; it has the preview's pages, each stamped with the
// number the preview shows; the typed exhibit's text is text; the scanned
// page's picture is the very JPEG that was filed; every index row links to
// its document's first page; the bookmarks follow the tabs.
//
// Runs itself again under Xvfb. Exits with 77 (skipped) when Xvfb, qpdf or
// poppler's tools are missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, compileBundle } from "../../e2e/harness.mjs";
import { onPath, underXvfb } from "../../e2e/desktop_harness.mjs";
import { exhibit, assertBundlePdf } from "./bundle_exhibit.mjs";

await underXvfb(import.meta.url, {
  what: "serve bundle PDF test",
  tools: ["Xvfb", "qpdf", "pdfinfo", "pdftoppm"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_SERVE_PDF_XVFB",
});

let served, browser, page, work, jpeg;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "dw-serve-pdf-"));
  // A real JPEG for the scanned page: the typed page drawn by poppler.
  writeFileSync(join(work, "typed.pdf"), exhibit());
  execFileSync("pdftoppm", ["-jpeg", "-singlefile", "-scale-to-x", "620", "-scale-to-y", "877",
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
  writeFileSync(join(served.dataDir, "documents", `${id}.bin`), exhibit({ jpeg, width: 620, height: 877 }));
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
