// Drafting from templates as a user works it, in Chromium against
// `dockwell serve`: the Templates tab, a draft filled in on its page,
// previewed and printed to PDF, saved into the case's documents and found
// in the bundle; the whole task by keyboard; hostile text in every case
// and firm field shown as text.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

const EVIL = `<img src=x onerror="alert('case')">&amp; "Eko" <b>bold</b>`;
let dw, browser, page, work;

before(async () => {
  dw = await startDockwell();
  // Hostile text in every case field drafted into a template, and in the
  // firm's settings, on the case that opens first.
  await dw.editPractice((p) => {
    const c = p.cases.find((x) => x.ref === "DW/2026/0003");
    Object.assign(c, {
      name: `${EVIL} v. Second ${EVIL}`,
      suit: `LD/${EVIL}`,
      court: `${EVIL}, Ikeja Division`,
      judge: EVIL,
      client: EVIL,
    });
    p.settings = { ...(p.settings || {}), firm: `Firm ${EVIL}`, address: EVIL, phone: EVIL, email: EVIL };
    p.settings.earners = [{ name: `Counsel ${EVIL}`, role: "Principal Partner", rate: 0 }];
  });
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  work = mkdtempSync(join(tmpdir(), "dw-e2e-drafting-"));
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => window.printed.push(document.body.classList.contains("print-doc"));
  });
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const openCase = async (ref) => {
  await page.click(`#list .case-row:has(.mono:text-is("${ref}"))`);
  await page.waitForFunction((r) => document.querySelector("#main .ws-facts .mono")?.textContent === r, ref);
};

const toast = async (text) => {
  await page.waitForSelector(`.toast:has-text("${text}")`);
  return page.textContent(`.toast:has-text("${text}")`);
};

test("the Templates tab lists the templates by group, the case's own side first", async () => {
  await openCase("DW/2026/0003");
  await page.click('[role="tab"][data-value="tpl"]');
  await page.waitForSelector(".tpl-panel");
  assert.equal(await page.textContent('[data-value="tpl"] .badge'), "20");
  assert.equal(await page.textContent(".tpl-panel .panel-head .label"), "20 templates");
  const defending = await page.$$eval(".tpl-group:nth-of-type(3) .tpl-card", (cards) =>
    cards.map((c) => [c.dataset.id, c.classList.contains("other")]));
  assert.deepEqual(defending, [["reply", false], ["moa", true], ["sod", true], ["npo", true]]);
  assert.deepEqual(page.errors, []);
});

test("a draft is filled in on its page, saved into the case and counted", async () => {
  await page.click('.tpl-card[data-id="soc"]');
  await page.waitForSelector("#draft-body");
  assert.equal(await page.evaluate(() => document.activeElement.id), "draft-body");
  assert.equal(await page.getAttribute("#draft-body", "aria-label"), "Statement of claim draft");
  assert.equal(await page.evaluate(() => document.querySelector("#app").inert), true);
  const fills = await page.$$eval("#draft-body .fill", (els) => els.length);
  assert.ok(fills > 1);

  // Fill the first placeholder by typing over it.
  await page.click("#draft-body .fill >> nth=0");
  await page.evaluate(() => {
    const r = document.createRange();
    r.selectNodeContents(document.querySelector("#draft-body .fill"));
    getSelection().removeAllRanges();
    getSelection().addRange(r);
  });
  await page.keyboard.type("a company incorporated in Nigeria, of 3 Broad Street, Lagos");
  await page.click('.draft-layer button:has-text("Save to case documents")');
  // The placeholder typed over is no longer one to complete.
  assert.equal(
    await toast("Saved to case documents under Tab A."),
    `Saved to case documents under Tab A. ${fills - 1} details still to complete.`,
  );
  // The editor stays open; the Documents tab behind it lists the draft.
  assert.equal(await page.isVisible("#draft-body"), true);
  await page.click('.draft-layer [data-act="closeDraft"]');
  await page.waitForSelector("#draft-root:empty", { state: "attached" });
  assert.equal(await page.evaluate(() => document.activeElement.dataset.id), "soc");
  await page.click('[role="tab"][data-value="docs"]');
  await page.waitForSelector('#main td:has-text("Statement of claim (draft)")');
  assert.deepEqual(page.errors, []);
});

test("hostile text in every case and firm field shows as text in the editor", async () => {
  await page.click('[role="tab"][data-value="tpl"]');
  for (const id of ["soc", "engage", "coc"]) {
    await page.click(`.tpl-card[data-id="${id}"]`);
    await page.waitForSelector("#draft-body");
    const body = await page.$eval("#draft-body", (b) => ({ text: b.textContent, imgs: b.querySelectorAll("img").length }));
    assert.ok(body.text.includes(EVIL) || body.text.includes(EVIL.toUpperCase()), id);
    assert.equal(body.imgs, 0, id);
    assert.ok((await page.textContent(".draft-layer .doc-name .label")).includes("Draft ·"));
    await page.click('.draft-layer [data-act="closeDraft"]');
    await page.waitForSelector("#draft-root:empty", { state: "attached" });
  }
  assert.deepEqual(page.errors, []);
});

test("preview shows numbered pages, prints them, and goes back to the draft as it was", async () => {
  await page.click('[role="tab"][data-value="tpl"]');
  await page.click('.tpl-card[data-id="mon"]');
  await page.waitForSelector("#draft-body");
  await page.focus("#draft-body");
  await page.keyboard.press("Control+End");
  await page.keyboard.type(" Prayed for by counsel.");
  await page.click('.draft-layer button:has-text("Preview and print")');
  await page.waitForSelector("#docRoot:not([hidden]) .page");
  assert.equal(await page.textContent("#doc-title"), "Motion on notice");
  assert.equal(await page.isVisible("#doc-back"), true);
  // Placeholders print as plain bracketed text.
  const shade = await page.$eval("#doc-pages .fill", (f) => getComputedStyle(f).backgroundColor);
  assert.equal(shade, "rgba(0, 0, 0, 0)");

  await page.click("#doc-print");
  await page.waitForFunction(() => window.printed.length === 1);
  const file = join(work, "motion.pdf");
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const pages = Number(/Pages:\s+(\d+)/.exec(info)[1]);
  assert.equal(pages, await page.$$eval("#doc-pages .page", (p) => p.length));
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.match(text, /MOTION ON NOTICE/);
  assert.match(text, /Prayed for by counsel\./);
  assert.match(text, /\[day\] day of \[month\]/);
  assert.ok(text.includes(`Firm ${EVIL}`), "the firm's name heads the page as text");
  assert.doesNotMatch(text, /Click anywhere on the page/);
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));

  // Typed into the page behind the preview after it was shown: not kept.
  await page.evaluate(() => document.querySelector("#draft-body").append("NOT PREVIEWED"));
  await page.click("#doc-back");
  await page.waitForSelector("#docRoot", { state: "hidden" });
  await page.waitForFunction(() => document.activeElement?.id === "draft-body");
  const body = await page.textContent("#draft-body");
  assert.match(body, /Prayed for by counsel\.$/);
  assert.equal(await page.evaluate(() => document.querySelector("#app").inert), true);

  // Closing the preview closes the draft with it.
  await page.click('.draft-layer button:has-text("Preview and print")');
  await page.waitForSelector("#docRoot:not([hidden])");
  await page.click("#doc-close");
  await page.waitForSelector("#draft-root:empty", { state: "attached" });
  assert.equal(await page.evaluate(() => document.querySelector("#app").inert), false);
  assert.deepEqual(page.errors, []);
});

test("Download Word saves the draft as a .doc file Word opens", async () => {
  await page.click('.tpl-card[data-id="writ"]');
  await page.waitForSelector("#draft-body");
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.click('.draft-layer button:has-text("Download Word")'),
  ]);
  assert.equal(download.suggestedFilename(), "Writ of summons.doc");
  const file = join(work, "writ.doc");
  await download.saveAs(file);
  const doc = readFileSync(file, "utf8");
  assert.match(doc, /^<html xmlns:o="urn:schemas-microsoft-com:office:office"/);
  assert.match(doc, /<title>Writ of summons<\/title>/);
  assert.match(doc, /WRIT OF SUMMONS/);
  assert.match(doc, /<w:View>Print<\/w:View>/);
  assert.match(doc, /@page Section1\{size:595.3pt 841.9pt;/);
  assert.doesNotMatch(doc, /<img/);
  assert.equal(await toast("Saved Writ of summons.doc"), "Saved Writ of summons.doc");
  await page.click('.draft-layer [data-act="closeDraft"]');
  await page.waitForSelector("#draft-root:empty", { state: "attached" });
});

test("a saved draft is compiled into the case's bundle under its tab", async () => {
  await page.click('.tpl-card[data-id="fwa"]');
  await page.waitForSelector("#draft-body");
  await page.click('.draft-layer button:has-text("Save to case documents")');
  await toast("Saved to case documents under Tab F.");
  await page.click('.draft-layer [data-act="closeDraft"]');
  await page.click('#top [data-value="bundle"]');
  await page.waitForSelector('.bb-doc:has-text("Final written address (draft)")');
  await page.click("[data-act=compile]");
  await page.waitForFunction(() => /^Compiled/.test(document.querySelector("#bundle-status")?.textContent));
  const index = await page.textContent("#bundle-pages table.index");
  assert.match(index, /Final written address \(draft\)/);
  assert.match(index, /Statement of claim \(draft\)/);
  const pages = await page.textContent("#bundle-pages");
  assert.match(pages, /FINAL WRITTEN ADDRESS/);
  assert.equal(await page.$$eval("#bundle-pages img", (i) => i.filter((x) => !x.src.includes("/doc/")).length), 0);
  await page.click('#top [data-value="tracker"]');
  assert.deepEqual(page.errors, []);
});

test("the whole draft by keyboard alone: open, type, save, preview, back and close", async () => {
  const active = () => page.evaluate(() => {
    const el = document.activeElement;
    return { id: el.id, text: el.textContent.trim().slice(0, 40), value: el.dataset.value, card: el.dataset.id };
  });
  const tabTo = async (key, found) => {
    for (let i = 0; i < 12 && !found(await active()); i++) await page.keyboard.press(key);
    assert.ok(found(await active()), JSON.stringify(await active()));
  };
  await page.focus('#list .case-row:has(.mono:text-is("DW/2026/0003"))');
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector("#main .ws-facts .mono")?.textContent === "DW/2026/0003");
  // The case may have been open already: its reply has come once the focus
  // is on its heading, where opening it puts the focus.
  await page.waitForFunction(() => document.activeElement?.matches("#main h1"));
  await page.focus('#main [role="tab"][data-value="tpl"]');
  await page.keyboard.press("Enter");
  await page.waitForSelector(".tpl-panel");
  // The focus stays on the tab through the redraw (waited for, not
  // sampled, so a loaded machine's later frame is no failure).
  await page.waitForFunction(() => document.activeElement?.dataset.value === "tpl", null, { timeout: 5000 });

  await tabTo("Tab", (a) => a.card);
  const card = (await active()).card;
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement?.id === "draft-body");
  await page.keyboard.press("Control+End");
  await page.keyboard.type(" Signed by counsel.");

  await tabTo("Shift+Tab", (a) => a.text === "Save to case documents");
  await page.keyboard.press("Enter");
  await toast("Saved to case documents under Tab");
  assert.equal((await active()).text, "Save to case documents");

  await tabTo("Shift+Tab", (a) => a.text === "Preview and print");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#docRoot:not([hidden]) .page");
  assert.match(await page.textContent("#doc-pages"), /Signed by counsel\./);
  await tabTo("Tab", (a) => a.id === "doc-back");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement?.id === "draft-body");
  assert.match(await page.textContent("#draft-body"), /Signed by counsel\.$/);

  await tabTo("Shift+Tab", (a) => a.text === "Close");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#draft-root:empty", { state: "attached" });
  assert.equal((await active()).card, card);
  assert.deepEqual(page.errors, []);
});
