// Cases and their documents as a lawyer works them, in Chromium against
// `dockwell serve`: a case made from its dropped writ and statement of claim,
// documents filed into a case with the review, a document removed, a case
// deleted, and a register imported from Excel and CSV.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

const fixtures = join(dirname(fileURLToPath(import.meta.url)), "fixtures");
let dw, browser, page, writ, claim;

// A pleading printed to PDF by Chromium, as a court process would be.
async function printed(title, body) {
  const maker = await browser.context.newPage();
  await maker.setContent(`<html><body style="font:12pt 'Liberation Serif',serif">
    <h2 style="text-align:center">IN THE HIGH COURT OF LAGOS STATE</h2>
    <p style="text-align:center">IN THE IKORODU JUDICIAL DIVISION<br>HOLDEN AT IKORODU</p>
    <p style="text-align:right"><b>SUIT NO: IKD/455/GCM/2026</b></p><p>BETWEEN:</p>
    <p><b>ADEBAYO OKONJO</b> ........................ CLAIMANT</p>
    <p style="text-align:center">AND</p>
    <p><b>LAGOON MARINE SERVICES LIMITED</b> ........................ DEFENDANT</p>
    <h3 style="text-align:center"><u>${title}</u></h3>${body}
    <p>Dated this 5th day of October, 2026.</p></body></html>`);
  const pdf = await maker.pdf({ format: "A4" });
  await maker.close();
  return pdf;
}

// Drops files on a drop zone as a browser gives them to the page.
async function drop(selector, files) {
  await page.evaluate(
    ({ selector, files }) => {
      const dt = new DataTransfer();
      for (const f of files)
        dt.items.add(new File([Uint8Array.from(atob(f.b64), (c) => c.charCodeAt(0))], f.name));
      const zone = document.querySelector(selector);
      zone.dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true }));
    },
    { selector, files: files.map(([name, bytes]) => ({ name, b64: Buffer.from(bytes).toString("base64") })) },
  );
}

const storedDocuments = () => readdirSync(join(dw.dataDir, "documents")).filter((f) => f.endsWith(".bin"));
const toast = (text) => page.waitForSelector(`.toast:text-is("${text}")`);

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  writ = await printed("WRIT OF SUMMONS", "<p>You are hereby commanded that within forty-two (42) days after the service of this Writ on you, you do cause an appearance to be entered for you.</p>");
  claim = await printed("STATEMENT OF CLAIM", "<p><b>1.</b> The Claimant is a businessman.</p>");
  page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

test("a case made from its dropped writ and statement of claim", async () => {
  await page.click("text=+ New case");
  await page.waitForSelector("#case-form .dropzone");
  await page.fill("#cf-client", "Adebayo Okonjo <b>&</b>");
  await drop("#case-form .dropzone", [["Writ of Summons.pdf", writ], ["Statement of Claim.pdf", claim]]);
  await page.waitForFunction(() => document.querySelector("#cf-status").textContent.includes("ready to file"));
  assert.equal(
    await page.textContent("#cf-status"),
    "2 documents ready to file. Filled in 3 details; please check them.");
  assert.equal(await page.inputValue("#cf-name"), "Adebayo Okonjo v. Lagoon Marine Services Ltd");
  assert.equal(await page.inputValue("#cf-suit"), "IKD/455/GCM/2026");
  assert.equal(await page.inputValue("#cf-court"), "Ikorodu Division");
  assert.equal(await page.inputValue("#cf-client"), "Adebayo Okonjo <b>&</b>"); // typed text is kept
  assert.match(await page.textContent("#cc-box"), /Conflict check: no matches/);
  await page.click("#case-form [type=submit]");
  await toast("Case created with 2 documents");
  assert.equal(await page.textContent("#main h1"), "Adebayo Okonjo v. Lagoon Marine Services Ltd");
  // The writ's item of the claimant's checklist is ticked; the statement's too.
  await page.click("#main .stage:nth-child(2)");
  await page.waitForSelector("#chk-com-0");
  assert.equal(await page.isChecked("#chk-com-0"), true);
  assert.equal(await page.isChecked("#chk-com-1"), true);
  assert.equal(storedDocuments().length, 2);
  assert.deepEqual(page.errors, []);
});

test("files filed into a case are reviewed, and the review applied", async () => {
  await page.setInputFiles(".ws-actions input[type=file]", [
    { name: "hearing notice.pdf", mimeType: "application/pdf", buffer: Buffer.from(writ) },
    { name: "old letter.doc", mimeType: "application/msword", buffer: Buffer.from("\xD0\xCF\x11\xE0 doc", "latin1") },
  ]);
  await page.waitForSelector("form.review");
  assert.equal(await page.textContent("form.review h2"), "1 document filed");
  assert.match(await page.textContent("form.review .errors"), /old letter\.doc is an older Word format \(\.doc\)/);
  await page.click("form.review [type=submit]");
  await toast("No changes made");
  await page.click("#main [data-act=view][data-value=docs]");
  await page.waitForSelector("#main .docs-table");
  assert.equal(await page.textContent("#main [data-value=docs] .badge"), "3");
  assert.equal(storedDocuments().length, 3);
});

test("of two tabs of one browser, a filing's review shows in the tab that filed", async () => {
  const other = await browser.context.newPage();
  await other.goto(dw.url);
  await other.waitForSelector("#list .case-row");
  await page.bringToFront();
  await page.setInputFiles(".ws-actions input[type=file]", [
    { name: "second notice.pdf", mimeType: "application/pdf", buffer: Buffer.from(writ) },
  ]);
  await page.waitForSelector("form.review");
  // The other tab was opened last: it used to take the result.
  assert.equal(await other.$("form.review"), null);
  assert.equal(await other.isHidden("#busy"), true);
  await page.click("form.review [type=submit]");
  await toast("No changes made");
  await other.close();
});

test("removing a document asks first, then deletes its bytes", async () => {
  // The three filed so far and the second tab's notice.
  const rows = () => page.$$eval("#main .docs-table tbody tr", (r) => r.length);
  assert.equal(await rows(), 4);
  await page.click("#main .docs-table tbody tr:first-child [data-act=confirmRemove]");
  await page.waitForSelector(".sheet h2:text-is('Remove this document?')");
  await page.click(".sheet [data-act=closeDialog]");
  await page.waitForSelector(".sheet", { state: "detached" });
  assert.equal(await rows(), 4);
  await page.click("#main .docs-table tbody tr:first-child [data-act=confirmRemove]");
  await page.click(".sheet [data-act=removeDocument]");
  await toast("Document removed");
  assert.equal(await rows(), 3);
  assert.equal(storedDocuments().length, 3);
});

test("leaving the new-case form by Escape after an upload keeps no bytes", async () => {
  const before = storedDocuments().length;
  await page.click("text=+ New case");
  await page.waitForSelector("#case-form .dropzone");
  await page.setInputFiles("#case-form input[type=file]", [
    { name: "writ.pdf", mimeType: "application/pdf", buffer: Buffer.from(writ) },
  ]);
  await page.waitForFunction(() => document.querySelector("#cf-status").textContent.includes("ready to file"));
  assert.equal(storedDocuments().length, before + 1);
  await page.keyboard.press("Escape");
  await page.waitForSelector("#case-form", { state: "detached" });
  for (let waited = 0; storedDocuments().length !== before && waited < 3000; waited += 100)
    await page.waitForTimeout(100);
  assert.equal(storedDocuments().length, before);
});

test("deleting a case removes it with its documents' bytes", async () => {
  const name = await page.textContent("#main h1");
  await page.click("#main [data-act=view][data-value=check]");
  await page.click("#main [data-act=confirmDelete]");
  await page.waitForSelector(".sheet h2:text-is('Delete this case?')");
  assert.match(await page.textContent(".sheet p"), /its checklist progress, notes and filed documents will be removed/);
  await page.click(".sheet [data-act=deleteCase]");
  await toast("Case deleted");
  assert.equal(await page.textContent("#main .empty"), "Choose a case from the list, or add a new one.");
  assert.equal(await page.$(`#list .case-row:has-text("${name}")`), null);
  assert.equal(storedDocuments().length, 0);
});

test("while the busy overlay is up the keyboard waits: Enter in a field submits nothing", async () => {
  await page.click("text=+ New case");
  await page.waitForSelector("#case-form .dropzone");
  await page.fill("#cf-name", "Held v. Keyboard");
  // Submissions are counted as the form dispatches them, during the key press.
  await page.evaluate(() => {
    window.submits = 0;
    document.addEventListener("submit", () => window.submits++, true);
  });
  // The overlay as Dockwell puts it up while it reads a dropped file.
  const overlay = (text) =>
    page.evaluate((text) => {
      const layer = document.querySelector("#busy");
      layer.hidden = !text;
      layer.querySelector(".busy-box").textContent = text;
    }, text);
  await overlay("Reading writ.pdf\u2026");
  await page.focus("#cf-name");
  await page.keyboard.press("Enter");
  await page.keyboard.type(" typed");
  assert.equal(await page.evaluate(() => window.submits), 0);
  assert.equal(await page.inputValue("#cf-name"), "Held v. Keyboard");

  await overlay("");
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => window.submits), 1);
  await toast("Case created");
  assert.equal(await page.textContent("#main h1"), "Held v. Keyboard");
  assert.deepEqual(page.errors, []);
});

test("a register imported from Excel, then from CSV with its headings under a title", async () => {
  await page.setInputFiles("#list-tools input[type=file]", join(fixtures, "register.xlsx"));
  await toast("Imported 2 cases, skipped 2 (no name or suit no. already listed)");
  assert.ok(await page.$("#list .case-row:has-text('Ojo v. Eko Bank Plc')"));
  await page.setInputFiles("#list-tools input[type=file]", join(fixtures, "register.csv"));
  await toast("Imported 2 cases");
  assert.ok(await page.$("#list .case-row:has-text('Nwosu v. Delta Haulage')"));
  // Saved a moment after the change.
  let nwosu;
  for (let waited = 0; !nwosu && waited < 3000; waited += 100) {
    await page.waitForTimeout(100);
    const practice = JSON.parse(readFileSync(join(dw.dataDir, "cases.json"), "utf8"));
    nwosu = practice.cases.find((c) => c.name === "Nwosu v. Delta Haulage");
  }
  assert.equal(nwosu.side, "defendant");
  assert.equal(nwosu.court, "Ikeja Division");

  // Parties in their own columns, acting against the sample's own client:
  // the report names the possible conflict, holds the keyboard and closes
  // with Escape.
  const csv =
    "Case Number,Claimant,Defendant,Court\r\n" +
    "LD/901/GCM/2026,Coastline Builders Ltd,Greenfield Properties Ltd,Court of Appeal\r\n";
  await page.setInputFiles("#list-tools input[type=file]", {
    name: "registry.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(csv),
  });
  await page.waitForSelector("#modal-layer h2:has-text('Possible conflicts in the imported cases')");
  assert.match(
    await page.textContent("#modal-layer"),
    /Greenfield Properties Ltd matches your client in Greenfield Properties Ltd v\. Coastline Builders Ltd/,
  );
  assert.equal(await page.evaluate(() => !!document.activeElement.closest("#modal-layer")), true);
  await page.keyboard.press("Escape");
  await page.waitForSelector("#modal-layer .sheet", { state: "detached" });
  assert.ok(await page.$("#list .case-row:has-text('Coastline Builders Ltd v. Greenfield Properties Ltd')"));
  assert.deepEqual(page.errors, []);
});

// Dialogs hold the keyboard: "+ New case" opens on the case name (not the
// drop zone's hidden file field), the dialog is named by its heading, Tab
// goes round inside it and never to the page behind, and Escape closes it
// with the focus back on what opened it. The document viewer does the same.
test("a dialog or the viewer holds the keyboard, and Escape closes it", async () => {
  const active = () => page.evaluate(() => ({
    id: document.activeElement.id,
    inDialog: !!document.activeElement.closest("#modal-layer, #docRoot"),
  }));
  await page.focus("#top [data-act=newCase]");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#case-form");
  assert.equal((await active()).id, "cf-name");
  const name = await page.$eval("#modal-layer .sheet", (s) =>
    document.getElementById(s.getAttribute("aria-labelledby"))?.textContent);
  assert.equal(name, "New case");
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press(i % 7 === 6 ? "Shift+Tab" : "Tab");
    assert.ok((await active()).inDialog, `Tab ${i + 1} stays in the dialog`);
  }
  assert.equal(await page.evaluate(() => document.querySelector("#app").inert), true);
  await page.keyboard.press("Escape");
  await page.waitForSelector("#case-form", { state: "detached" });
  assert.equal(await page.evaluate(() => document.activeElement.dataset.act), "newCase");
  assert.equal(await page.evaluate(() => document.querySelector("#app").inert), false);

  await page.evaluate(() => window.dockwell.showDoc({
    title: "Receipt", html: "<p>Received with thanks.</p>",
    single: { headLeft: "", headRight: "", footLeft: "", footRight: "" },
    many: { headLeft: "", headRight: "", footLeft: "", footRight: "" },
  }));
  await page.waitForSelector("#docRoot:not([hidden])");
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press("Tab");
    assert.ok((await active()).inDialog, `Tab ${i + 1} stays in the viewer`);
  }
  await page.keyboard.press("Escape");
  await page.waitForSelector("#docRoot", { state: "hidden" });
  assert.equal(await page.evaluate(() => document.activeElement.dataset.act), "newCase");
  assert.deepEqual(page.errors, []);
});
