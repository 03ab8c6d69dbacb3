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
import { execFileSync, spawnSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin, startDockwell } from "../../e2e/harness.mjs";
import { exhibit, assertBundlePdf, assertSheets } from "./bundle_exhibit.mjs";
import { onPath, underXvfb, until, startWebDriver, signedInWindow } from "../../e2e/desktop_harness.mjs";

await underXvfb(import.meta.url, {
  what: "desktop bundle PDF test",
  tools: ["Xvfb", "WebKitWebDriver", "xdotool", "qpdf", "pdfinfo"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_BUNDLE_PDF_XVFB",
});

let driver, wd, session, run, served, outside;

const xdotool = (...args) => execFileSync("xdotool", args).toString().trim();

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

// Clicks `selector` in the window once it is there and enabled.
const click = (selector) => until(selector, () => run(`const el = document.querySelector(arguments[0]);
  if (el && !el.disabled) el.click(); arguments[1](!!el && !el.disabled);`, [selector]));

// The sample case compiled in the Bundle Builder; the status line.
async function compileSample() {
  await click('#top [data-value="bundle"]');
  await until("the sample case", () => run(`const row = [...document.querySelectorAll("#list .case-row")]
    .find((r) => r.textContent.startsWith("Greenfield Properties Ltd")); row?.click(); arguments[0](!!row);`));
  await click("[data-act=compile]");
  return until("the compiled bundle", async () => {
    const line = await run(`arguments[0](document.querySelector("#bundle-status")?.textContent)`);
    return /^Compiled/.test(line) && line;
  }, 120000);
}

test("the compiled sample bundle saved as PDF: the preview's pages, numbers, text and bookmarks", async () => {
  const status = await compileSample();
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

  const info = assertBundlePdf(file, stamps, refs);
  assert.equal(stamps.length, previewPages, status);
  assert.match(info, /^Title:\s+Trial Bundle - LD\/2741\/GCM\/2026$/m);
  // A viewer's page box shows the stamped numbers.
  const labels = execFileSync("qpdf", ["--json", "--json-key=pagelabels", file]).toString();
  assert.match(labels, /"\/P": "u:Cover"|Cover/);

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
  await compileSample();
  const stamps = await run(`arguments[0]([...document.querySelectorAll("#bundle-pages .page")].map((p) => p.querySelector(".pg-no").textContent))`);
  await click("[data-act=printBundle]");
  await until("the printed file", async () => {
    if (!existsSync(printed)) return false;
    return spawnSync("pdfinfo", [printed], { stdio: "ignore" }).status === 0;
  }, 120000);
  assertSheets(printed, stamps);
});
