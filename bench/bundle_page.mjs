// The bundle in the page, in Chromium against `dockwell serve` (targets in
// design.md §5):
//   pouring   a 60-row table and a 50-item list split across pages (< 50 ms each)
//   compile   a 300-page bundle of mixed documents (text and scanned PDFs,
//             HTML documents, a spreadsheet) compiled end to end, preview
//             shown (< 20 s), while other actions are still answered; the
//             page's memory and the C++ side's
//   1000      a 1,000-page PDF compiled: time, and the C++ side's peak memory
//   node bench/bundle_page.mjs        (DOCKWELL_BIN=path; RUNS=n pours, default 20)
import { execFileSync } from "node:child_process";
import { randomUUID } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startDockwell, launchBrowser, openPage, signIn } from "../e2e/harness.mjs";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const RUNS = Number(process.env.RUNS || 20);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (kb) => `${(kb / 1024).toFixed(0)} MB`;

// Resident and peak memory of a process, in kB.
function memoryOf(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+)`, "m"))[1]);
  return { rss: field("VmRSS"), peak: field("VmHWM") };
}

// Resident memory of the browser's processes for this run's profile, in kB.
function browserMemory(profile) {
  const out = execFileSync("ps", ["-eo", "rss=,args="], { encoding: "utf8" });
  return out.split("\n").filter((l) => l.includes(profile)).reduce((kb, l) => kb + Number(l.trim().split(/\s+/)[0]), 0);
}

async function pouring(page) {
  return page.evaluate((runs) => {
    const { pages } = window.dockwell;
    const rows = Array.from({ length: 60 }, (_, i) => `<tr><td>${i + 1}</td><td>${"Payment received on account ".repeat(3)}</td><td>₦1,250,000.00</td></tr>`).join("");
    const items = Array.from({ length: 50 }, (_, i) => `<li>Item ${i + 1}: ${"the witness will say ".repeat(8)}</li>`).join("");
    const cases = {
      table: `<table class="ledger"><thead><tr><th>No</th><th>Entry</th><th>Amount</th></tr></thead><tbody>${rows}</tbody></table>`,
      list: `<ol>${items}</ol>`,
    };
    const out = {};
    for (const [name, html] of Object.entries(cases)) {
      const times = [];
      let count = 0;
      for (let r = 0; r < runs; r++) {
        pages.clearStage();
        const blocks = pages.htmlNodes(html);
        const t0 = performance.now();
        count = pages.flow(blocks).length;
        times.push(performance.now() - t0);
      }
      pages.clearStage();
      out[name] = { times, count };
    }
    return out;
  }, RUNS);
}

const longHtml = (n) => Array.from({ length: 60 }, (_, i) =>
  `<p><b>${i + 1}.</b> ${"The Claimant avers that by a written agreement the Defendant undertook to construct and deliver the premises within nine months. ".repeat(2)}</p>`).join("") +
  `<h3>Schedule ${n}</h3><table><thead><tr><th>Date</th><th>Item</th><th>Amount</th></tr></thead><tbody>` +
  Array.from({ length: 40 }, (_, i) => `<tr><td>2026-01-${String((i % 28) + 1).padStart(2, "0")}</td><td>Instalment ${i + 1}</td><td>₦${(i + 1) * 1000}</td></tr>`).join("") +
  "</tbody></table>";

async function main() {
  const docs = mkdtempSync(join(tmpdir(), "dw-bench-bundle-"));
  execFileSync(join(root, "scripts", "make-bench-documents"), [docs], { stdio: "inherit" });
  const text30 = readFileSync(join(docs, "text30.pdf"));
  const scans12 = readFileSync(join(docs, "scans12-chromium.pdf"));
  const csv = "Date,Description,Amount\n" + Array.from({ length: 200 }, (_, i) => `2026-02-${String((i % 28) + 1).padStart(2, "0")},Payment ${i + 1},${(i + 1) * 1500}`).join("\n");

  // The 1,000-page PDF: text30 pages printed over and over by Chromium.
  const browser = await launchBrowser();
  const maker = await browser.context.newPage();
  await maker.setContent(Array.from({ length: 1000 }, (_, i) =>
    `<div style="page-break-after:always;font:11pt/1.45 serif"><h3>Page ${i + 1}</h3>${"<p>The Claimant avers that the Defendant abandoned the site. ".repeat(20)}</p></div>`).join(""));
  const pdf1000 = await maker.pdf({ format: "A4" });
  await maker.close();

  const dw = await startDockwell();
  const stored = {};
  const add = (name, kind, section, bytes, extra = {}) => {
    const id = randomUUID();
    if (bytes) stored[id] = bytes;
    return { id, name, kind, type: "Exhibit / document", section, date: "2026-03-02", include: true, added: 0, ...extra };
  };
  let bigCase, hugeCase;
  await dw.editPractice((practice) => {
    const big = practice.cases[1];
    bigCase = big.name;
    big.docs = [];
    for (let i = 0; i < 5; i++) big.docs.push(add(`Statement ${i + 1}.pdf`, "pdf", "A", text30));
    for (let i = 0; i < 4; i++) big.docs.push(add(`Scanned exhibit ${i + 1}.pdf`, "pdf", "C", scans12));
    for (let i = 0; i < 12; i++) big.docs.push(add(`Witness statement ${i + 1}`, "html", "B", null, { html: longHtml(i + 1) }));
    big.docs.push(add("Payments.csv", "xlsx", "C", Buffer.from(csv)));
    const huge = practice.cases[2];
    hugeCase = huge.name;
    huge.docs = [add("Bank statements 2019-2026.pdf", "pdf", "C", pdf1000)];
  });
  for (const [id, bytes] of Object.entries(stored)) writeFileSync(join(dw.dataDir, "documents", `${id}.bin`), bytes);

  const page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");

  const poured = await pouring(page);
  for (const [name, { times, count }] of Object.entries(poured))
    console.log(`pour ${name}: ${count} pages, median ${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms (${RUNS} runs)`);

  await page.click(`#top [data-value="bundle"]`);
  const serve = dw.pid;
  for (const [name, timeout] of [[bigCase, 120000], [hugeCase, 300000]]) {
    await page.click(`#list .case-row:has(.cr-name:text-is("${name}"))`);
    await page.waitForFunction((n) => document.querySelector("#main h1")?.textContent === n, name);
    // Another action's answer time while the compile runs.
    const probe = page.evaluate(async () => {
      const times = [];
      window.probing = true;
      while (window.probing) {
        const t0 = performance.now();
        await fetch("/rpc", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ action: "sort", value: "next" }) });
        times.push(performance.now() - t0);
        await new Promise((r) => setTimeout(r, 100));
      }
      return times;
    });
    // When the page sends each step of the exchange, to split the time.
    await page.evaluate(() => {
      window.steps = [];
      const send = window.fetch;
      window.fetch = (url, init) => {
        const action = init?.body && String(init.body).match(/"action":"(bundle\w+|compile)"/)?.[1];
        if (action) window.steps.push([action, performance.now()]);
        return send(url, init);
      };
    });
    const t0 = Date.now();
    await page.click("[data-act=compile]");
    await page.waitForFunction(() => /^(Compiled|The bundle)/.test(document.querySelector("#bundle-status").textContent),
      null, { timeout, polling: 100 });
    await page.waitForFunction(() => document.querySelectorAll("#bundle-pages .page").length > 0);
    const seconds = (Date.now() - t0) / 1000;
    await page.evaluate(() => (window.probing = false));
    const answers = await probe;
    const pagesShown = await page.$$eval("#bundle-pages .page", (p) => p.length);
    const heap = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
    console.log(`compile "${name}": ${await page.textContent("#bundle-status")}`);
    console.log(`  ${pagesShown} pages shown in ${seconds.toFixed(1)} s; other actions answered in median ${median(answers).toFixed(0)} ms, worst ${Math.max(...answers).toFixed(0)} ms (${answers.length} asked)`);
    const steps = await page.evaluate(() => window.steps);
    const at = (name) => steps.find(([a]) => a === name)?.[1] ?? NaN;
    const last = (name) => steps.filter(([a]) => a === name).at(-1)?.[1] ?? NaN;
    const secs = (a, b) => ((b - a) / 1000).toFixed(1);
    console.log(`  documents prepared by Dockwell ${secs(at("compile"), last("bundlePour"))} s, ` +
      `poured ${secs(last("bundlePour"), at("bundleCounts"))} s, index settled ${secs(at("bundleCounts"), last("bundleIndex"))} s, ` +
      `pages assembled and pictures loaded ${secs(last("bundleIndex"), at("bundleShown"))} s`);
    console.log(`  page: JS heap ${(heap / 1048576).toFixed(0)} MB, browser processes ${mb(browserMemory(browser.profile))}; dockwell serve: ${mb(memoryOf(serve).rss)} now, peak ${mb(memoryOf(serve).peak)}`);
  }

  await browser.close();
  await dw.stop();
  rmSync(docs, { recursive: true, force: true });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
