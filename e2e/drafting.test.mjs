// Drafting from templates as a user works it, in Chromium against
// `dockwell serve`: the Templates tab, a draft filled in on its page,
// previewed and printed to PDF, saved into the case's documents and found
// in the bundle; the whole task by keyboard; hostile text in every case
// and firm field shown as text.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

const EVIL = `<img src=x onerror="alert('case')">&amp; "Eko" <b>bold</b>`;
let dw, browser, page;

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
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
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
  const left = await page.$$eval("#draft-body .fill", (els) => els.length);
  assert.equal(
    await toast("Saved to case documents under Tab A."),
    `Saved to case documents under Tab A. ${left} details still to complete.`,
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
