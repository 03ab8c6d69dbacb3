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
import { exhibit } from "./bundle_exhibit.mjs";

await underXvfb(import.meta.url, {
  what: "serve bundle PDF test",
  tools: ["Xvfb", "qpdf", "pdfinfo", "pdftoppm"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_SERVE_PDF_XVFB",
});

let served, browser, page, work, jpeg;

const text = (file, k) =>
  execFileSync("pdftotext", ["-f", String(k), "-l", String(k), "-layout", file, "-"]).toString();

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

  execFileSync("qpdf", ["--check", file]);
  const info = execFileSync("pdfinfo", [file]).toString();
  assert.match(info, new RegExp(`^Pages:\\s+${stamps.length}$`, "m"), info);
  assert.match(info, /^Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)/m);
  for (let k = 2; k <= stamps.length; ++k) {
    const head = text(file, k).split("\n").find((line) => line.trim()) ?? "";
    assert.match(head, new RegExp(`\\b${stamps[k - 1]}\\s*$`), `page ${k}: ${head}`);
  }
  const withExhibit = stamps.map((_, i) => i + 1).filter((k) => /Original typed exhibit page/.test(text(file, k)));
  assert.equal(withExhibit.length, 1);
  // The scan's picture: the filed JPEG's bytes, whole, in the bundle.
  assert.ok(readFileSync(file).includes(jpeg), "the scanned page's JPEG is in the bundle as it was filed");

  const json = JSON.parse(execFileSync("qpdf", ["--json=2", "--json-key=qpdf", "--json-key=pages", file]).toString());
  const objects = json.qpdf[1];
  const pageRefs = json.pages.map((p) => p.object);
  const value = (ref) => objects[`obj:${ref}`].value;
  const targets = pageRefs.flatMap((ref) => {
    const annots = value(ref)["/Annots"];
    if (!annots) return [];
    return (Array.isArray(annots) ? annots : value(annots)).map((a) => pageRefs.indexOf(value(a)["/Dest"][0]));
  });
  assert.deepEqual(targets.map((t) => stamps[t]), refs.map((r) => r.split(/\D/)[0]));
  const outline = execFileSync("qpdf", ["--json", "--json-key=outlines", file]).toString();
  for (const title of ["Cover", "Index", "Tab A: Originating processes and pleadings", "Tab C: Exhibits and documents",
    "Exhibit / document (Site plan exhibit)"])
    assert.ok(outline.includes(title), `${title} in ${outline.slice(0, 400)}`);
  assert.deepEqual(page.errors, []);
});
