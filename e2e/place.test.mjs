// Redraws keep the user's place: the focus, the caret, scroll positions and
// the layout the user is in survive every answer from Dockwell, and what
// could not be done is said.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page, focusOnOpening;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  focusOnOpening = await focused();
  await signIn(page);
  await page.waitForSelector("#main h1");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
const dialSays = (pct) =>
  page.waitForFunction(
    (p) => document.querySelector("#main svg.dial").getAttribute("aria-label").includes(`${p} percent`),
    pct);

test("the sign-in screen opens with the focus in the user name", () => {
  assert.equal(focusOnOpening, "signin-user");
});

test("ticking an item with the Space key keeps the focus on its box", async () => {
  await page.focus("#chk-rec-1");
  await page.keyboard.press("Space");
  await dialSays(15);
  assert.equal(await page.isChecked("#chk-rec-1"), true);
  assert.equal(await focused(), "chk-rec-1");
  // The next Tab goes on to the item's own note button, not back to the top.
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "note-btn-rec-1");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Space");
  await dialSays(10);
  assert.equal(await focused(), "chk-rec-1");
});

test("closing a note editor gives the focus back to its button", async () => {
  for (const close of ["#main [data-act=cancelNote]", "#main .note-editor [type=submit]"]) {
    await page.focus("#note-btn-rec-2");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement?.id === "note-rec-2");
    await page.keyboard.type("Filed");
    await page.focus(close);
    await page.keyboard.press("Enter");
    await page.waitForSelector("#note-rec-2", { state: "detached" });
    assert.equal(await focused(), "note-btn-rec-2", close);
  }
  assert.equal(await page.textContent("#main li:has(#chk-rec-2) .note"), "Filed");
});

test("a redraw keeps what is typed in a field, its caret and selection", async () => {
  await page.fill("#search", "harbour view");
  await page.focus("#search");
  await page.$eval("#search", (el) => el.setSelectionRange(2, 7));
  // A redraw of the list tools while the field has the focus.
  await page.evaluate(() => window.dockwell.rpc("filter", { value: "all" }));
  assert.equal(await focused(), "search");
  assert.deepEqual(
    await page.$eval("#search", (el) => [el.value, el.selectionStart, el.selectionEnd]),
    ["harbour view", 2, 7]);
  await page.fill("#search", "");
  await page.waitForFunction(() => document.querySelector("#list .count").textContent === "6 cases");
});

test("a late reply does not put back a field the user has typed into since asking", async () => {
  // The payment form: choosing the invoice fills in its outstanding amount,
  // and that reply is held back until the user has typed another amount and
  // gone on to the next field.
  await page.click('#top [data-act=mod][data-value=billing]');
  await page.click("#list .case-row:has-text('DW/2026/0001')");
  await page.click("#main .toolbar [data-act=paymentForm]");
  await page.waitForSelector("#pay-for");
  let release;
  const held = new Promise((r) => (release = r));
  await page.route("**/rpc", async (route) => {
    if (route.request().postData()?.includes('"paymentFor"')) await held;
    await route.continue();
  });
  try {
    const choice = await page.$eval("#pay-for", (s) => s.options[1].value);
    await page.selectOption("#pay-for", choice);
    await page.fill("#pay-amount", "50,000");
    await page.focus("#pay-wht");
    const answered = page.waitForResponse((r) => r.request().postData()?.includes('"paymentFor"'));
    release();
    await answered;
    // Replies are applied in order: once a later one is, so is the held one.
    await page.evaluate(() => window.dockwell.call("filter", { value: "all" }));
    assert.equal(await page.inputValue("#pay-amount"), "50,000");
  } finally {
    release();
    await page.unroute("**/rpc");
    await page.keyboard.press("Escape");
  }
  await page.click('#top [data-act=mod][data-value=tracker]');
});

test("opening a case from the list by keyboard moves the focus to its heading", async () => {
  await page.focus("#list .case-row:nth-child(2)");
  const name = await page.textContent("#list .case-row:nth-child(2) .cr-name");
  await page.keyboard.press("Enter");
  await page.waitForFunction((n) => document.querySelector("#main h1").textContent === n, name);
  assert.equal(await page.evaluate(() => document.activeElement === document.querySelector("#main h1")), true);
  await page.focus("#list .case-row:nth-child(1)");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement === document.querySelector("#main h1"));
});

test("a click in the register keeps the register scrolled where it was", async () => {
  const { id, scrolled } = await page.$eval("#main .register", (reg) => {
    reg.scrollTop = 260;
    const top = reg.getBoundingClientRect().top;
    const row = [...reg.querySelectorAll(".reg-item")].find((r) => r.getBoundingClientRect().top > top + 60);
    return { id: row.dataset.id, scrolled: reg.scrollTop };
  });
  assert.ok(scrolled > 200, "the register is long enough to scroll");
  await page.click(`#main .reg-item[data-id='${id}']`);
  await page.waitForFunction((i) => document.activeElement?.id === `chk-${i}`, id);
  assert.equal(await page.$eval("#main .register", (reg) => reg.scrollTop), scrolled);
});

test("at 760 px a case opens at its top and the list comes back where it was", async () => {
  await page.setViewportSize({ width: 760, height: 500 });
  try {
    await page.click("#main .back");
    await page.waitForSelector("#list", { state: "visible" });
    // A row well down the list, opened from the keyboard; the list is not
    // scrolled to its very end, so its position cannot be clamped on return.
    await page.focus("#list .case-row:nth-child(4)");
    const listAt = await page.evaluate(() => window.scrollY);
    assert.ok(listAt > 100, "the list is scrolled");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#main", { state: "visible" });
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.equal(await page.evaluate(() => document.activeElement === document.querySelector("#main h1")), true);

    await page.keyboard.press("Shift+Tab"); // to "← All cases"
    await page.keyboard.press("Enter");
    await page.waitForSelector("#list", { state: "visible" });
    assert.equal(await page.evaluate(() => window.scrollY), listAt);
    assert.equal(await page.evaluate(() => document.activeElement.matches("#list .case-row.current")), true);
  } finally {
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.click("#list .case-row:first-child");
  }
});

test("what could not be done is shown as a notice", async () => {
  const notice = (text) =>
    page.waitForFunction((t) => [...document.querySelectorAll(".toast[role=alert]")].some((n) => n.textContent === t), text);

  await page.evaluate(() => window.dockwell.rpc("no-such-action"));
  await notice('Dockwell does not know the action "no-such-action".');

  const failures = [
    [(r) => r.fulfill({ status: 413, contentType: "application/json", body: '{"error":"That is more than Dockwell accepts in one request."}' }),
      "That is more than Dockwell accepts in one request."],
    [(r) => r.fulfill({ status: 403, contentType: "text/plain", body: "Open Dockwell with the address that `dockwell serve` printed." }),
      "Dockwell answered 403: Open Dockwell with the address that `dockwell serve` printed."],
    [(r) => r.abort(), "Dockwell did not answer. Try again."],
  ];
  for (const [answer, text] of failures) {
    await page.route("**/rpc", answer, { times: 1 });
    await page.click("#main .stage:nth-child(2)");
    await notice(text);
  }
  // The page goes on working after a failure.
  await page.click("#main .stage:nth-child(2)");
  await page.waitForSelector("#main .stage:nth-child(2)[aria-selected=true]");
});

test("signing out takes every notice away", async () => {
  await page.evaluate(() => window.dockwell.rpc("no-such-action"));
  await page.waitForSelector(".toast");
  await page.click("#top [data-act=signout]");
  await page.waitForSelector("#signin", { state: "visible" });
  assert.equal(await page.$$eval(".toast", (n) => n.length), 0);
  assert.equal(await focused(), "signin-user");
  assert.deepEqual(page.errors, []);
});
