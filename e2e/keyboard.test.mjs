// Three everyday tasks done with the keyboard alone, from the case search
// where signing in leaves the focus: create a case, record a payment, and
// compile and print a bundle. Every key press is counted (the text typed
// into fields is not), and after each one the focus must be on something
// shown, with its ring, never on the page itself.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page;
let presses = 0;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await page.setViewportSize({ width: 1440, height: 900 });
  await signIn(page);
  await page.waitForSelector("#main h1");
  await page.waitForFunction(() => document.activeElement?.id === "search");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

// What has the focus, as the checks name it, and whether it is seen: not the
// page, on screen with a size, showing the focus ring (a file field hidden
// in its button shows the ring on the button).
function focusState() {
  const el = document.activeElement;
  const name = (el.getAttribute("aria-label") || el.textContent || el.id || el.tagName).trim().replace(/\s+/g, " ");
  const ringed = el.type === "file" ? el.parentElement : el;
  const style = getComputedStyle(ringed);
  const box = ringed.getBoundingClientRect();
  return {
    name,
    id: el.id,
    onPage: el === document.body || el === document.documentElement,
    ring: el.matches(":focus-visible") && (style.outlineStyle !== "none" || style.boxShadow !== "none"),
    shown: box.width > 1 && box.height > 1,
  };
}

async function focused() {
  return page.evaluate(focusState);
}

async function press(key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key);
    presses += 1;
    const at = await focused();
    assert.ok(!at.onPage && at.shown && at.ring, `after ${key}, the focus is lost or unseen: ${JSON.stringify(at)}`);
  }
}

// Tab (or Shift+Tab) until the focus is on the control named `name`.
async function tabTo(name, { back = false } = {}) {
  for (let i = 0; i < 60; i++) {
    if ((await focused()).name.startsWith(name)) return;
    await press(back ? "Shift+Tab" : "Tab");
  }
  assert.fail(`Tab never reached "${name}"`);
}

async function typeInto(id, text) {
  assert.equal((await focused()).id, id);
  await page.keyboard.type(text);
}

test("a new case is created from the keyboard", async () => {
  presses = 0;
  await tabTo("+ New case", { back: true });
  await press("Enter");
  await page.waitForSelector("#cf-name");
  await typeInto("cf-name", "Adeyemi v. Lekki Gardens Ltd");
  await press("Tab");
  await typeInto("cf-ref", "DW/2026/0100");
  await press("Tab");
  await typeInto("cf-suit", "LD/3301/GCM/2026");
  await press("Tab");
  await press("ArrowDown");
  assert.equal(await page.inputValue("#cf-side"), "defendant");
  await press("Tab");
  await typeInto("cf-next", "23/03/2027");
  await press("Tab");
  await typeInto("cf-client", "Lekki Gardens Ltd");
  await press("Enter");
  await page.waitForSelector("#cf-name", { state: "detached" });
  await page.waitForFunction(() => document.querySelector("#main h1")?.textContent === "Adeyemi v. Lekki Gardens Ltd");
  const at = await focused();
  assert.ok(!at.onPage && at.shown && at.ring, JSON.stringify(at));
  assert.match(await page.textContent("#main .facts"), /23 Mar 2027/);
  assert.ok(presses <= 12, `${presses} presses to create a case`);
  console.log(`# create a case: ${presses} presses`);
});

test("a payment is recorded from the keyboard", async () => {
  presses = 0;
  await page.focus("#search");
  await tabTo("Billing", { back: true });
  await press("Enter");
  await page.waitForSelector("#main .bp");
  await tabTo("Skip to the case", { back: true });
  await press("Enter");
  assert.equal(await page.evaluate(() => document.activeElement === document.querySelector("#main h1")), true);
  await tabTo("Record payment");
  await press("Enter");
  await page.waitForSelector("#pay-for");
  await tabTo("pay-ref");
  await typeInto("pay-ref", "TRF/0042");
  await press("Enter");
  await page.waitForSelector("#docRoot:not([hidden])");
  assert.match(await page.textContent("#doc-pages"), /TRF\/0042/);
  await press("Escape");
  await page.waitForSelector("#docRoot", { state: "hidden" });
  assert.ok(presses <= 29, `${presses} presses to record a payment`);
  console.log(`# record a payment: ${presses} presses`);
});

test("a bundle is compiled and printed from the keyboard", async () => {
  presses = 0;
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => (window.printed += 1);
  });
  await page.focus("#search");
  await tabTo("Bundle Builder", { back: true });
  await press("Enter");
  await tabTo("Search cases");
  // Down from the search goes into the list, which arrows move through.
  await press("ArrowDown");
  for (let i = 0; i < 10 && !(await focused()).name.startsWith("Greenfield"); i++) await press("ArrowDown");
  await press("Enter");
  await page.waitForFunction(() => /Greenfield/.test(document.querySelector("#main h1")?.textContent));
  await tabTo("Compile bundle");
  await press("Enter");
  await page.waitForFunction(() => /^Compiled/.test(document.querySelector("#bundle-status")?.textContent), null, { timeout: 60000 });
  await page.waitForFunction(() => document.activeElement !== document.body);
  await tabTo("Print bundle");
  await press("Enter");
  await page.waitForFunction(() => window.printed === 1);
  assert.ok(presses <= 25, `${presses} presses to compile and print a bundle`);
  console.log(`# compile and print a bundle: ${presses} presses`);
});

test("tabs and the case list are one Tab stop each, moved with the arrow keys", async () => {
  // The billing tabs: one stop, Right chooses the next tab and keeps the focus on it.
  await page.click("#top [data-act=mod][data-value=billing]");
  await page.waitForSelector("#main .bp");
  const tabStops = () =>
    page.$$eval("#main [role=tablist] [role=tab]", (tabs) => tabs.filter((t) => t.tabIndex === 0).map((t) => t.id));
  assert.equal((await tabStops()).length, 1);
  await page.focus("#main [role=tab][aria-selected=true]");
  const first = (await focused()).id;
  await press("ArrowRight");
  await page.waitForFunction((id) => document.activeElement.id !== id && document.activeElement.getAttribute("aria-selected") === "true", first);
  assert.deepEqual(await tabStops(), [(await focused()).id]);
  await press("Home");
  await page.waitForFunction(() => document.activeElement.matches("[role=tab]:first-child[aria-selected=true]"));
  await press("End");
  await page.waitForFunction(() => document.activeElement.matches("[role=tab]:last-child[aria-selected=true]"));

  // The case list: one stop; Down and Up move the focus without opening.
  const rows = await page.$$eval("#list .case-row", (list) => list.map((r) => r.tabIndex));
  assert.equal(rows.filter((t) => t === 0).length, 1);
  await page.focus("#list .case-row:not([tabindex='-1'])");
  const open = await page.textContent("#main h1");
  const at = (sel) => page.evaluate((s) => document.activeElement === document.querySelector(s), sel);
  await press("Home");
  assert.ok(await at("#list .case-row:first-child"));
  await press("ArrowUp");
  assert.ok(await at("#list .case-row:last-child"), "Up from the first row goes round to the last");
  await press("ArrowDown");
  await press("ArrowDown");
  assert.ok(await at("#list .case-row:nth-child(2)"));
  assert.equal(await page.textContent("#main h1"), open);
  await press("Tab");
  assert.equal(await page.evaluate(() => document.querySelector("#list").contains(document.activeElement)), false);
});
