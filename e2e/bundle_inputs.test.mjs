// The bundle with awkward documents, in Chromium: hostile names and types
// shown as typed and never run, a stored file gone missing, PDF pages as
// images, a damaged and a password-protected PDF, nothing included, and a
// compile that goes on for its own case while the user opens another.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, pdfText, compileBundle } from "./harness.mjs";

const HOSTILE = `<img src=x onerror="window.ran=1">.docx`;
const HOSTILE_TYPE = `"Writ" & <b>Co</b>`;
const NORTHGATE = "Northgate & Sons v. Lagos Freight Services";
const DOE = "Doe v. First Meridian Bank Plc";
// A witness statement whose body is one paragraph of 300 sentences (about
// five pages), a container holding another long one, and a table whose one
// row is taller than a page.
const SENTENCES = Array.from({ length: 300 }, (_, i) => `Sentence ${i + 1} of the deposition, which runs on.`);
const LONG_STATEMENT =
  `<p style="text-indent:2em">${SENTENCES.join(" ")}</p>` +
  `<div><p>Opening of the annexure.</p><p><b>Annexure</b> ${SENTENCES.slice(0, 150).map((s) => s.replace("Sentence", "Clause")).join(" ")}</p></div>` +
  "<p>SWORN at the High Court Registry, Ikeja.</p>";
// 25 columns of 60 rows: too wide for an upright page.
const WIDE_CSV = [Array.from({ length: 25 }, (_, c) => `Column ${c + 1}`).join(","),
  ...Array.from({ length: 60 }, (_, r) => Array.from({ length: 25 }, (_, c) => `R${r + 1}C${c + 1}`).join(","))].join("\r\n");
const TALL_ROW = `<table><tr><th>Item</th></tr><tr><td>${"Tall cell<br>".repeat(90)}</td></tr></table>`;
const OKAFOR = "DW/2025/0041";

let dw, browser, page, okaforName;

// A PDF of `count` A4 pages printed by Chromium.
async function pdfOf(count, landscape = false) {
  const p = await browser.context.newPage();
  await p.setContent(Array.from({ length: count }, (_, i) =>
    `<p style="page-break-after:always;font:14pt serif">Exhibit page ${i + 1}</p>`).join(""));
  const bytes = await p.pdf({ format: "A4", landscape });
  await p.close();
  return bytes;
}

// A PDF whose standard security handler asks for a password to open it.
function lockedPdf() {
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
    `<< /Filter /Standard /V 1 /R 2 /O <${"A".repeat(64)}> /U <${"B".repeat(64)}> /P -4 >>`,
  ];
  return Buffer.from(pdfText(objects, ` /Encrypt 4 0 R /ID [<${"1".repeat(32)}> <${"1".repeat(32)}>]`), "latin1");
}

const doc = (fields) => ({
  id: randomUUID(), kind: "pdf", type: "Exhibit / document", section: "C", date: "",
  include: true, added: 0, ...fields,
});

before(async () => {
  browser = await launchBrowser();
  dw = await startDockwell();
  const stored = {};
  const three = doc({ name: "Exhibit C3.pdf" });
  const long = doc({ name: "Bank statements.pdf", section: "D" });
  const damaged = doc({ name: "Damaged scan.pdf" });
  const locked = doc({ name: "Locked.pdf" });
  const plan = doc({ name: "Site plan.pdf", section: "C" });
  stored[plan.id] = await pdfOf(1, true);
  const ledger = doc({ name: "Ledger.csv", kind: "xlsx", section: "C" });
  stored[ledger.id] = Buffer.from(WIDE_CSV);
  stored[three.id] = await pdfOf(3);
  stored[long.id] = await pdfOf(60);
  stored[damaged.id] = Buffer.from("%PDF-1.4\nthis is not a PDF at all\n");
  stored[locked.id] = lockedPdf();
  await dw.editPractice((practice) => {
    const northgate = practice.cases.find((c) => c.name === NORTHGATE);
    northgate.docs = [
      doc({ name: HOSTILE, type: HOSTILE_TYPE, kind: "html", section: "A", date: "2026-03-02",
            html: `<p>Body text</p><script>window.ran = 2</script><img src=x onerror="window.ran=3">` }),
      doc({ name: "Lost affidavit.pdf", type: "Affidavit", section: "B" }),
      three,
      long,
    ];
    const doe = practice.cases.find((c) => c.name === DOE);
    doe.docs = [
      plan,
      ledger,
      doc({ name: "Witness statement.docx", type: "Witness statement on oath", kind: "html", section: "B",
            html: LONG_STATEMENT }),
      doc({ name: "Schedule.xlsx", kind: "html", section: "C", html: TALL_ROW }),
    ];
    const okafor = practice.cases.find((c) => c.ref === OKAFOR);
    okaforName = okafor.name;
    okafor.docs = [damaged, locked];
  });
  for (const [id, bytes] of Object.entries(stored))
    writeFileSync(join(dw.dataDir, "documents", `${id}.bin`), bytes);
  page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
  await page.click(`#top [data-value="bundle"]`);
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

const status = () => page.textContent("#bundle-status");

async function open(name) {
  await page.click(`#list .case-row:has(.cr-name:text-is("${name}"))`);
  await page.waitForFunction((name) => document.querySelector("#main h1")?.textContent === name, name);
}

const compile = () => compileBundle(page);

test("hostile names, a missing file and PDF pages: the compile completes and shows them as they are", async () => {
  await open(NORTHGATE);
  // Every status the line shows while the compile runs.
  await page.evaluate(() => {
    window.statuses = [];
    new MutationObserver(() => window.statuses.push(document.querySelector("#bundle-status")?.textContent))
      .observe(document.querySelector("#main"), { subtree: true, childList: true, characterData: true });
  });
  assert.match(await compile(), /^Compiled 4 documents into \d+ numbered pages plus cover\.$/);
  const seen = await page.evaluate(() => window.statuses);
  assert.ok(seen.some((s) => /^Rendering Bank statements\.pdf: page \d+ of 60$/.test(s)), seen.join(" | "));

  const index = await page.textContent("#bundle-pages table.index");
  assert.ok(index.includes(`${HOSTILE_TYPE} (<img src=x onerror="window.ran=1">)`), index);
  assert.ok(index.includes("Undated"));
  const label = await page.textContent("#bundle-pages .doc-title");
  assert.equal(label, HOSTILE_TYPE);
  // Its own picture's handler and script never ran.
  assert.equal(await page.evaluate(() => window.ran), undefined);
  assert.deepEqual(page.errors, []);

  const missing = await page.textContent("#bundle-pages .page:has(.doc-title:text-is('Affidavit'))");
  assert.match(missing, /Lost affidavit\.pdf/);
  assert.match(missing, /The file for this document is not stored on this device\. Upload it again to include it in the bundle\./);

  const scans = await page.$$eval("#bundle-pages .scan img", (imgs) =>
    imgs.map((i) => ({ alt: i.alt, loaded: i.complete && i.naturalWidth > 0 })));
  assert.equal(scans.length, 63);
  assert.deepEqual(scans[0], { alt: "Exhibit C3.pdf page 1", loaded: true });
  assert.ok(scans.every((s) => s.loaded));
  // A scanned page carries no label: one PDF page, one bundle page.
  assert.equal(await page.$$eval("#bundle-pages .page:has(.scan) .doc-title", (l) => l.length), 0);
});

test("a compile goes on for its own case while another is open, and only shows there", async () => {
  const shown = page.waitForRequest((r) => r.url().endsWith("/rpc") && r.postData().includes('"bundleShown"'),
    { timeout: 60000 });
  await page.click("[data-act=compile]");
  await open(okaforName);
  assert.equal(await status(), "");
  await page.waitForTimeout(300);
  assert.doesNotMatch(await status(), /Rendering|Preparing/);
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), 0);
  // Back once it has finished: the bundle is there, compiled.
  await shown;
  assert.equal(await page.$$eval("#bundle-pages .page", (p) => p.length), 0);
  await open(NORTHGATE);
  await page.waitForFunction(() => document.querySelector("#bundle-status").textContent === "Bundle compiled and ready to print.",
    null, { timeout: 60000 });
  assert.ok((await page.$$eval("#bundle-pages .page", (p) => p.length)) > 63);
});

test("a paragraph taller than a page goes on over the next pages, and what cannot is reported", async () => {
  await open(DOE);
  const result = await compile();
  // Only the table row taller than a page is cut, and the status says where.
  assert.match(result, /^Compiled 4 documents into \d+ numbered pages plus cover\. Content too tall for a page was cut off on page (\d+) \(Schedule\.xlsx\): check it in the preview\.$/);
  const cutPage = Number(result.match(/page (\d+) \(/)[1]);
  assert.equal(await page.textContent(`#bundle-pages .page:nth-child(${cutPage + 1}) .pg-no`), String(cutPage));
  // Every sentence is on a page, once and in order, and no page runs over.
  const text = (await page.$$eval("#bundle-pages .pg-body", (bodies) => bodies.map((b) => b.textContent).join(" ")))
    .replace(/\s+/g, " ");
  let at = 0;
  for (const s of [...SENTENCES, "Opening of the annexure.", ...SENTENCES.slice(0, 150).map((s) => s.replace("Sentence", "Clause")),
    "SWORN at the High Court Registry, Ikeja."]) {
    const found = text.indexOf(s, at);
    assert.ok(found >= 0, `missing or out of order: ${s}`);
    at = found + s.length;
  }
  const overflowing = await page.$$eval("#bundle-pages .pg-body", (bodies) =>
    bodies.map((b, i) => [i, b.scrollHeight - b.clientHeight]).filter(([, over]) => over > 1).map(([i]) => i + 1));
  assert.deepEqual(overflowing, [cutPage + 1]);
  // The landscape plan is turned to fill the portrait body: as wide as the
  // body, nearly as tall, and within it.
  const fit = await page.$eval("#bundle-pages .scan.turned img", (img) => {
    const r = img.getBoundingClientRect();
    const b = img.closest(".pg-body").getBoundingClientRect();
    return { within: r.left >= b.left - 1 && r.right <= b.right + 1 && r.top >= b.top - 1 && r.bottom <= b.bottom + 1,
             width: r.width / b.width, height: r.height / b.height };
  });
  assert.ok(fit.within && fit.width > 0.99 && fit.height > 0.95, JSON.stringify(fit));
  // The wide ledger is set on sideways pages, every one headed by its
  // heading row, every cell whole and within the body, every row there once.
  const ledger = await page.$$eval("#bundle-pages .page.sideways", (sheets) => sheets.map((p) => {
    const body = p.querySelector(".pg-body").getBoundingClientRect();
    const cells = [...p.querySelectorAll("td")];
    return {
      head: p.querySelector("thead td")?.textContent,
      within: cells.every((td) => {
        const r = td.getBoundingClientRect();
        return r.left >= body.left - 1 && r.right <= body.right + 1 && r.top >= body.top - 1 && r.bottom <= body.bottom + 1;
      }),
      // Turned with the page, a cell of one line is taller than it is wide.
      words: cells.every((td) => td.getBoundingClientRect().height > td.getBoundingClientRect().width),
      rows: [...p.querySelectorAll("tbody tr")].map((tr) => tr.cells[0].textContent),
      stamp: p.querySelector(".pg-no").textContent,
    };
  }));
  assert.ok(ledger.length >= 2, JSON.stringify(ledger));
  for (const sheet of ledger) {
    assert.equal(sheet.head, "Column 1");
    assert.ok(sheet.within && sheet.words, JSON.stringify(sheet));
    assert.match(sheet.stamp, /^\d+$/);
  }
  assert.deepEqual(ledger.flatMap((s) => s.rows), Array.from({ length: 60 }, (_, r) => `R${r + 1}C1`));
  // The paragraph's continuations start flush, without its first-line indent.
  const indents = await page.$$eval("#bundle-pages .pg-body", (bodies) =>
    bodies.map((b) => b.querySelector("p")).filter((p) => /of the deposition/.test(p?.textContent) && !p.textContent.startsWith("Sentence 1 "))
      .map((p) => getComputedStyle(p).textIndent));
  assert.ok(indents.length >= 3, indents.join());
  assert.ok(indents.every((i) => i === "0px"), indents.join());
  assert.deepEqual(page.errors, []);
});

test("a damaged and a password-protected PDF each fail the compile by name", async () => {
  await open(okaforName);
  const damaged = await compile();
  assert.match(damaged, /^The bundle could not be compiled: Damaged scan\.pdf could not be read/);
  assert.equal(await page.isVisible(".bb-empty"), true);
  assert.equal(await page.isDisabled("[data-act=printBundle]"), true);
  assert.equal(await page.isDisabled("[data-act=compile]"), false);

  await page.uncheck(".bb-doc:has(.bb-doc-name:text-is('Damaged scan.pdf')) input[type=checkbox]");
  await page.waitForSelector(".bb-doc.excluded");
  assert.match(await compile(), /^The bundle could not be compiled: Locked\.pdf is password-protected\./);

  await page.uncheck(".bb-doc:has(.bb-doc-name:text-is('Locked.pdf')) input[type=checkbox]");
  await page.waitForFunction(() => document.querySelectorAll(".bb-doc.excluded").length === 2);
  assert.equal(await compile(), "Tick at least one document to include.");
});
