// The Case Readiness module as a user works it, in Chromium against
// `dockwell serve`: sign-in, the list, ticking, notes, the register, the
// narrow layouts, reloads and signing out.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

const rowNames = () => page.$$eval("#list .case-row .cr-name", (els) => els.map((e) => e.textContent));
const dialLabel = () => page.getAttribute("#main svg.dial", "aria-label");
const currentBarWidth = () =>
  page.$eval("#list .case-row.current .bar > span", (e) => e.style.width);

test("wrong credentials are refused with the sign-in line", async () => {
  await signIn(page, "Ada Obi", "wrong");
  await page.waitForFunction(() => document.querySelector("#signin-err").textContent !== "");
  assert.equal(await page.textContent("#signin-err"), "That username or password is not right.");
  assert.equal(await page.isVisible("#app"), false);
  assert.equal(await page.inputValue("#signin-user"), "Ada Obi");
  assert.equal(await page.inputValue("#signin-pass"), "wrong");
});

test("signing in with spaces and capitals shows the list, overdue case first", async () => {
  await signIn(page, "  ADA obi ", "  correct HORSE 7 ");
  await page.waitForSelector("#list .case-row");
  const names = await rowNames();
  assert.equal(names.length, 6);
  assert.equal(names[0], "Stiles v. Harbourview Estates Ltd");
  assert.equal(await page.textContent("#list .case-row:first-child .cd"), "2d overdue");
  assert.match(await page.getAttribute("#list .case-row:first-child .cd", "class"), /alarm/);
  assert.equal(await page.textContent("#list .count"), "6 cases");
  // The first case of the list opens on a wide window.
  assert.equal(await page.textContent("#main h1"), "Stiles v. Harbourview Estates Ltd");
});

test("ticking an item moves the list's bar and the dial", async () => {
  const barBefore = await currentBarWidth();
  assert.equal(await dialLabel(), "Preparedness 10 percent, At risk");
  await page.check("#chk-rec-1");
  await page.waitForFunction(() =>
    document.querySelector("#main svg.dial").getAttribute("aria-label").includes("15 percent"));
  assert.notEqual(await currentBarWidth(), barBefore);
  assert.equal(await page.textContent("#list .case-row.current .cr-fig"), "15% · At risk");
  assert.equal(await page.isChecked("#chk-rec-1"), true);
  await page.uncheck("#chk-rec-1");
  await page.waitForFunction(() =>
    document.querySelector("#main svg.dial").getAttribute("aria-label").includes("10 percent"));
});

test("notes: cancel drops the text, save keeps it, hostile text shows as typed", async () => {
  const hostile = `<img src=x onerror=alert(1)> "quoted" & 'single' </textarea><b>bold</b>`;
  await page.click("#main .item:nth-child(2) .note-btn");
  await page.waitForSelector("#note-rec-1");
  assert.equal(await page.evaluate(() => document.activeElement.id), "note-rec-1");
  await page.fill("#note-rec-1", "typed but not saved");
  await page.click("#main [data-act=cancelNote]");
  await page.waitForSelector("#note-rec-1", { state: "detached" });
  assert.equal(await page.$("#main .item:nth-child(2) .note"), null);

  await page.click("#main .item:nth-child(2) .note-btn");
  await page.fill("#note-rec-1", `  ${hostile}\nsecond line  `);
  await page.click("#main .note-editor [type=submit]");
  await page.waitForSelector("#main .item:nth-child(2) .note");
  assert.equal(await page.textContent("#main .item:nth-child(2) .note"), `${hostile}\nsecond line`);
  assert.equal(await page.textContent("#main .item:nth-child(2) .note-btn"), "Edit note");
  assert.equal(await page.$("#main .item:nth-child(2) .note b"), null);
  assert.equal(await page.textContent(".toast"), "Note saved");
  assert.equal(await page.isChecked("#chk-rec-1"), false); // a note keeps the tick as it was

  // Editing again refills the editor with the saved note.
  await page.click("#main .item:nth-child(2) .note-btn");
  assert.equal(await page.inputValue("#note-rec-1"), `${hostile}\nsecond line`);
  await page.click("#main [data-act=cancelNote]");
  assert.deepEqual(page.errors, []);
});

test("a register row jumps to its item on the checklist", async () => {
  await page.click("#main .reg-item[data-id='dfnc-4']");
  await page.waitForFunction(() => document.activeElement?.id === "chk-dfnc-4");
  assert.equal(await page.textContent("#main .stage[aria-selected=true] .stage-title"), "Defence");
  // By keyboard too.
  await page.focus("#main .reg-item[data-id='both-5']");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement?.id === "chk-both-5");
});

test("search, filter and sort redraw the list", async () => {
  await page.fill("#search", "gcm/2026");
  await page.waitForFunction(() => document.querySelector("#list .count").textContent === "4 of 6 cases");
  await page.click("#list [data-act=filter][data-value=defendant]");
  await page.fill("#search", "Greenfield <b>");
  await page.waitForSelector("#list .empty");
  assert.equal(
    await page.textContent("#list .rows .empty"),
    "No cases match “Greenfield <b>”. Try the case name, internal reference or suit number.");
  await page.fill("#search", "");
  await page.click("#list [data-act=filter][data-value=all]");
  await page.selectOption("#list select.sort", "ready");
  await page.waitForFunction(() =>
    document.querySelector("#list .case-row .cr-name").textContent === "Stiles v. Harbourview Estates Ltd" &&
    document.querySelectorAll("#list .case-row")[1].textContent.includes("Northgate"));
  await page.selectOption("#list select.sort", "next");
});

test("the 1100 px layout puts the register below; 760 px shows one pane at a time", async () => {
  await page.setViewportSize({ width: 1100, height: 900 });
  let work = await page.$eval("#main .ws-work", (e) => e.getBoundingClientRect());
  let reg = await page.$eval("#main .register", (e) => e.getBoundingClientRect());
  assert.ok(reg.top >= work.bottom - 1, "register below the workspace");

  await page.setViewportSize({ width: 760, height: 900 });
  assert.equal(await page.isVisible("#list"), false);
  assert.equal(await page.isVisible("#main .back"), true);
  await page.click("#main .back");
  await page.waitForSelector("#list", { state: "visible" });
  assert.equal(await page.isVisible("#main"), false);
  await page.click("#list .case-row:nth-child(3)");
  await page.waitForSelector("#main", { state: "visible" });
  assert.equal(await page.textContent("#main h1"), "Greenfield Properties Ltd v. Coastline Builders Ltd");

  await page.setViewportSize({ width: 1440, height: 900 });
  work = await page.$eval("#main .ws-work", (e) => e.getBoundingClientRect());
  reg = await page.$eval("#main .register", (e) => e.getBoundingClientRect());
  assert.ok(reg.left >= work.right - 1, "register beside the workspace");
});

test("the sample note of case 1 shows under its open item", async () => {
  await page.click("#main .stage:nth-child(3)");
  await page.waitForSelector("#chk-def-3");
  assert.equal(await page.isChecked("#chk-def-3"), false);
  assert.equal(
    await page.textContent("#main li:has(#chk-def-3) .note"),
    "Notice for discovery drafted, awaiting partner review");
  assert.match(await page.textContent("#main .register"), /Proof of service/);
});

test("a reload stays signed in; signing out returns to the sign-in screen", async () => {
  await page.reload();
  await page.waitForSelector("#list .case-row");
  assert.equal(await page.isVisible("#signin"), false);
  await page.click("#top [data-act=signout]");
  await page.waitForSelector("#signin", { state: "visible" });
  assert.equal(await page.inputValue("#signin-pass"), "");
  await page.reload();
  await page.waitForSelector("#signin-user");
  await page.waitForTimeout(300);
  assert.equal(await page.isVisible("#app"), false);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

test("a failed background save shows its notice and the view keeps the change", async () => {
  // A folder where the next version is written makes the write fail.
  const blocker = join(dw.dataDir, "cases.json.saving");
  mkdirSync(blocker);
  try {
    await page.click("#list .case-row:first-child");
    // Clicked, not checked: the case's pane may be drawn again (the reply to
    // opening it) before the tick's reply draws the box ticked.
    await page.click("#chk-rec-3");
    await page.waitForSelector(".toast:text-matches('^Could not save to your Documents folder\\\\. ')",
      { timeout: 5000 });
    assert.equal(await page.isChecked("#chk-rec-3"), true);
  } finally {
    rmSync(blocker, { recursive: true, force: true });
  }
  await page.uncheck("#chk-rec-3");
  assert.deepEqual(page.errors, []);
});
