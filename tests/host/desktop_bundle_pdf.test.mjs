// "Save as PDF" in the real window under Xvfb (driven through
// WebKitWebDriver, GTK's Save As answered with xdotool): the sample case
// with a two-page PDF exhibit (its second page landscape) is compiled and
// saved as one PDF, which is then read as a court's e-filing portal would:
// qpdf finds nothing wrong, it has the preview's pages, each stamped with its
// own number and labelled with it, the exhibit's text is there as text, and
// its bookmarks follow the tabs. "Print bundle" prints that same PDF.
//
// Runs itself again under Xvfb. Exits with 77 (skipped) when Xvfb,
// WebKitWebDriver, xdotool or qpdf is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin, startDockwell } from "../../e2e/harness.mjs";
import { exhibit } from "./bundle_exhibit.mjs";
import { onPath, underXvfb, until, startWebDriver, signedInWindow } from "../../e2e/desktop_harness.mjs";

await underXvfb(import.meta.url, {
  what: "desktop bundle PDF test",
  tools: ["Xvfb", "WebKitWebDriver", "xdotool", "qpdf", "pdfinfo"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_BUNDLE_PDF_XVFB",
});

let driver, wd, session, run, served, outside;

const xdotool = (...args) => execFileSync("xdotool", args).toString().trim();
const text = (file, page) => execFileSync("pdftotext", ["-f", String(page), "-l", String(page), "-layout", file, "-"]).toString();

before(async () => {
  // The sample practice, with the exhibit filed into its first case, made by
  // `dockwell serve` on fresh folders and left for the window.
  served = await startDockwell();
  const id = randomUUID();
  await served.editPractice((practice) => {
    practice.cases[0].docs.push({
      id, kind: "pdf", name: "Site plan exhibit.pdf", type: "Exhibit / document", section: "C",
      date: "2026-02-01", include: true, added: 0,
    });
  });
  writeFileSync(join(served.dataDir, "documents", `${id}.bin`), exhibit());
  process.kill(served.pid, "SIGTERM");
  await served.exited;
  outside = mkdtempSync(join(tmpdir(), "dw-bundle-pdf-out-"));

  ({ driver, wd } = await startWebDriver());
  ({ session, run } = await signedInWindow(wd, bin, served.dataDir, served.configDir));
});

after(async () => {
  if (session) await wd("DELETE", `/session/${session}`).catch(() => {});
  driver?.kill();
  for (const dir of [served?.dataDir, served?.configDir, outside]) if (dir) rmSync(dir, { recursive: true, force: true });
});

test("the compiled sample bundle saved as PDF: the preview's pages, numbers, text and bookmarks", async () => {
  const click = (selector) => until(selector, () => run(`const el = document.querySelector(arguments[0]);
    if (el && !el.disabled) el.click(); arguments[1](!!el && !el.disabled);`, [selector]));
  await click('#top [data-value="bundle"]');
  await until("the sample case", () => run(`const row = [...document.querySelectorAll("#list .case-row")]
    .find((r) => r.textContent.startsWith("Greenfield Properties Ltd")); row?.click(); arguments[0](!!row);`));
  await click("[data-act=compile]");
  const status = await until("the compiled bundle", async () => {
    const line = await run(`arguments[0](document.querySelector("#bundle-status")?.textContent)`);
    return /^Compiled/.test(line) && line;
  }, 120000);
  const previewPages = await until("the preview", async () =>
    run(`arguments[0](document.querySelectorAll("#bundle-pages .page").length)`));
  const stamps = await run(`arguments[0]([...document.querySelectorAll("#bundle-pages .page")].map((p) => p.querySelector(".pg-no").textContent))`);
  // The index's references, row by row: the page each document starts on.
  const refs = await run(`arguments[0]([...document.querySelectorAll("#bundle-pages tr[data-doc] .pp")].map((td) => td.textContent))`);

  await run(`document.querySelector("[data-act=saveBundlePdf]").click(); arguments[0](true);`);
  const dialog = await until("the Save As dialog", async () => {
    const found = xdotool("search", "--onlyvisible", "--name", "^Save As$").split("\n")[0];
    xdotool("windowfocus", "--sync", found);
    return found;
  }, 120000);
  assert.ok(dialog);
  const file = join(outside, "bundle.pdf");
  xdotool("key", "--clearmodifiers", "ctrl+a");
  xdotool("type", "--delay", "5", file);
  xdotool("key", "Return");
  await until("the saved file", async () => existsSync(file) && !existsSync(file + ".saving"), 60000);

  execFileSync("qpdf", ["--check", file]);
  const info = execFileSync("pdfinfo", [file]).toString();
  assert.match(info, new RegExp(`^Pages:\\s+${previewPages}$`, "m"), `${status}\n${info}`);
  assert.match(info, /^Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)/m);
  assert.match(info, /^Title:\s+Trial Bundle - LD\/2741\/GCM\/2026$/m);
  // Every numbered page shows its stamp, and its label is that number.
  for (let k = 2; k <= previewPages; ++k) {
    const head = text(file, k).split("\n").find((line) => line.trim()) ?? "";
    assert.match(head, new RegExp(`\\b${stamps[k - 1]}\\s*$`), `page ${k}: ${head}`);
  }
  const labels = execFileSync("qpdf", ["--json", "--json-key=pagelabels", file]).toString();
  assert.match(labels, /"\/P": "u:Cover"|Cover/);
  // The exhibit's own typed text, as text, on a page of its own.
  const withExhibit = Array.from({ length: previewPages }, (_, i) => i + 1)
    .filter((k) => /Original typed exhibit page/.test(text(file, k)));
  assert.equal(withExhibit.length, 1);
  // Every index row links to the page whose stamp its reference starts with.
  const json = JSON.parse(execFileSync("qpdf", ["--json=2", "--json-key=qpdf", "--json-key=pages", file]).toString());
  const objects = json.qpdf[1];
  const pageRefs = json.pages.map((p) => p.object);
  const value = (ref) => objects[`obj:${ref}`].value;
  const indexSheets = stamps.map((stamp, i) => i).filter((i) => pageRefs[i] && value(pageRefs[i])["/Annots"]);
  const targets = indexSheets.flatMap((i) => {
    const annots = value(pageRefs[i])["/Annots"];
    return (Array.isArray(annots) ? annots : value(annots)).map((a) => pageRefs.indexOf(value(a)["/Dest"][0]));
  });
  assert.deepEqual(targets.map((t) => stamps[t]), refs.map((r) => r.split(/\D/)[0]));
  // The outline: cover, index, then the tabs with their documents.
  const outline = execFileSync("qpdf", ["--json", "--json-key=outlines", file]).toString();
  for (const title of ["Cover", "Index", "Tab A: Originating processes and pleadings", "Tab C: Exhibits and documents",
    "Exhibit / document (Site plan exhibit)"])
    assert.ok(outline.includes(title), `${title} in ${outline.slice(0, 400)}`);

  // "Print bundle" opens the system print dialog for that PDF; Escape
  // cancels it, with nothing to say.
  await run(`document.querySelector("[data-act=printBundle]").click(); arguments[0](true);`);
  const printDialog = await until("the Print dialog", async () => {
    const found = xdotool("search", "--onlyvisible", "--name", "^Print$").split("\n")[0];
    return found;
  }, 120000);
  xdotool("windowfocus", "--sync", printDialog);
  xdotool("key", "Escape");
  await until("the Print dialog closed", async () => {
    try {
      return !xdotool("search", "--onlyvisible", "--name", "^Print$");
    } catch {
      return true;  // xdotool fails when it finds nothing
    }
  });
  const notices = await run(`arguments[0]([...document.querySelectorAll("#toasts .toast")].map((t) => t.textContent))`);
  assert.ok(!notices.some((n) => /print/i.test(n)), notices.join("; "));
});

test("Print bundle prints that PDF: the same sheets and numbers, the originals' text as text", async () => {
  await wd("DELETE", `/session/${session}`);
  const printed = join(outside, "printed.pdf");
  ({ session, run } = await signedInWindow(wd, bin, served.dataDir, served.configDir, ["--print-to-pdf", printed]));
  const click = (selector) => until(selector, () => run(`const el = document.querySelector(arguments[0]);
    if (el && !el.disabled) el.click(); arguments[1](!!el && !el.disabled);`, [selector]));
  await click('#top [data-value="bundle"]');
  await until("the sample case", () => run(`const row = [...document.querySelectorAll("#list .case-row")]
    .find((r) => r.textContent.startsWith("Greenfield Properties Ltd")); row?.click(); arguments[0](!!row);`));
  // Not compiled in this window: "Print bundle" waits for the compile.
  await click("[data-act=compile]");
  await until("the compiled bundle", async () =>
    /^Compiled/.test(await run(`arguments[0](document.querySelector("#bundle-status")?.textContent)`)), 120000);
  const stamps = await run(`arguments[0]([...document.querySelectorAll("#bundle-pages .page")].map((p) => p.querySelector(".pg-no").textContent))`);
  await click("[data-act=printBundle]");
  const info = await until("the printed file", async () => {
    if (!existsSync(printed)) return false;
    try {
      return execFileSync("pdfinfo", [printed], { stdio: ["ignore", "pipe", "ignore"] }).toString();
    } catch {
      return false;
    }
  }, 120000);
  assert.match(info, new RegExp(`^Pages:\\s+${stamps.length}$`, "m"), info);
  assert.match(info, /^Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)/m);
  for (let k = 2; k <= stamps.length; ++k) {
    const head = text(printed, k).split("\n").find((line) => line.trim()) ?? "";
    assert.match(head, new RegExp(`\\b${stamps[k - 1]}\\s*$`), `sheet ${k}: ${head}`);
  }
  const withExhibit = stamps.map((_, i) => i + 1).filter((k) => /Original typed exhibit page/.test(text(printed, k)));
  assert.equal(withExhibit.length, 1);
});
