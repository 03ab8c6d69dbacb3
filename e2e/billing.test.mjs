// Billing as a lawyer works it, in Chromium against `dockwell serve`: time,
// fees and disbursements on the sample practice, an invoice, a part payment
// with withholding tax and its receipt, a client statement, the case timer,
// and the firm settings on the next document. Hostile text shows as typed.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

const HOSTILE = `<img src=x onerror=alert(1)> "Sons" & 'Ltd'`;

let dw, browser, page, work;

// Printing is counted, not shown: a test cannot answer a print dialog.
function countPrints() {
  window.printed = [];
  window.print = () => window.printed.push(document.body.className);
}

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await page.addInitScript(countPrints);
  await page.evaluate(countPrints);
  work = mkdtempSync(join(tmpdir(), "dw-e2e-billing-"));
  await signIn(page);
  await page.waitForSelector("#main h1");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const toast = async (text) => {
  await page.waitForSelector(`#toasts .toast:has-text(${JSON.stringify(text)})`);
};
const dialog = () => page.waitForSelector("#modal-layer .sheet");
const noDialog = () => page.waitForSelector("#modal-layer .sheet", { state: "detached" });
const tileAmount = (label) => page.textContent(`#main .tile:has(.label:text-is("${label}")) .tile-amt`);

// Tab on until the focus reaches the field (a date field takes a Tab for
// each of its parts).
async function tabTo(id) {
  for (let i = 0; i < 8 && (await page.evaluate(() => document.activeElement.id)) !== id; i++)
    await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), id);
}

// The viewer shows the document `title` in pages over the whole window.
async function viewed(title) {
  await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
  assert.equal(await page.textContent("#doc-title"), title);
}
async function closeViewer() {
  await page.click("#doc-close");
  await page.waitForSelector("#docRoot", { state: "hidden" });
}
// Prints the shown document to a PDF, as the viewer's Print does, and
// gives its text.
async function printedText(name) {
  const before = await page.evaluate(() => window.printed.length);
  await page.click("#doc-print");
  await page.waitForFunction((n) => window.printed.length === n + 1, before);
  const file = join(work, name);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  return execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
}

async function openLedger(ref) {
  await page.click(`#list .case-row:has-text('${ref}')`);
  await page.waitForFunction((r) => document.querySelector("#main .ledger-head .mono")?.textContent === r, ref);
}

test("the Billing module shows money on the list and opens a case's ledger", async () => {
  await page.click("#top [data-act=mod][data-value=billing]");
  await page.waitForSelector("#main .bp-head");
  assert.equal(await page.textContent("#list .case-row:has-text('DW/2026/0001') .cr-fig"), "Owes ₦406k");
  assert.equal(await page.textContent("#list .case-row:has-text('DW/2026/0005') .cr-fig"), "In credit ₦500k");
  assert.equal(await page.textContent("#list .case-row:has-text('DW/2025/0041') .cr-fig"), "Paid up");
  await openLedger("DW/2026/0001");
  assert.equal(await tileAmount("Balance due"), "₦406,250.00");
  assert.equal(await tileAmount("Unbilled work"), "₦595,000.00");
});

test("log time by keyboard alone: the rate follows the fee earner, the value line the typing", async () => {
  await page.focus("#main [data-act=entryForm][data-kind=time]");
  await page.keyboard.press("Enter");
  await dialog();
  assert.equal(await page.evaluate(() => document.activeElement.id), "entry-date");
  await tabTo("entry-earner");
  await page.keyboard.press("ArrowDown"); // the second fee earner
  await page.waitForFunction(() => document.querySelector("#entry-rate-in").value === "75000");
  await page.keyboard.press("Tab");
  await page.keyboard.type(HOSTILE);
  await page.keyboard.press("Tab");
  await page.keyboard.type("1.5");
  await page.waitForFunction(() => document.querySelector("#entry-value").textContent === "Value: ₦112,500.00");
  await page.keyboard.press("Enter");
  await toast("Added ₦112,500.00 to the ledger");
  await noDialog();
  assert.equal(await tileAmount("Unbilled work"), "₦707,500.00");
  const row = page.locator("#main .bpanel:has(h2:text-is('Unbilled work and expenses')) tr", { hasText: HOSTILE });
  assert.equal(await row.count(), 1);
  assert.equal(await page.$("#main img"), null);
});

test("a fixed fee and a disbursement; bad amounts are refused in the form's error line", async () => {
  await page.click("#main [data-act=entryForm][data-kind=fee]");
  await dialog();
  await page.fill("#entry-desc", "Court appearance: adjourned hearing");
  for (const [typed, message] of [
    ["-5", "Enter the amount in naira, such as 150000."],
    ["abc", "Enter the amount in naira, such as 150000."],
    ["1,000,000,000,000", "Enter an amount below one trillion naira (₦1,000,000,000,000)."],
  ]) {
    await page.fill("#entry-amount", typed);
    await page.click("#modal-layer [type=submit]");
    await page.waitForFunction((m) => document.querySelector("#entry-err").textContent === m, message);
  }
  await page.fill("#entry-amount", "₦150,000");
  await page.click("#modal-layer [type=submit]");
  await toast("Added ₦150,000.00 to the ledger");

  await page.click("#main [data-act=entryForm][data-kind=disb]");
  await dialog();
  await page.fill("#entry-desc", "Filing fees");
  await page.fill("#entry-amount", "25 000.50");
  await page.keyboard.press("Enter");
  await toast("Added ₦25,000.50 to the ledger");
  assert.equal(await tileAmount("Unbilled work"), "₦882,500.50");
});

test("an invoice is made from the ticked items, and none ticked is refused", async () => {
  await page.click("#main [data-act=invoiceForm]");
  await dialog();
  const boxes = await page.$$("#modal-layer .pick input[type=checkbox]");
  assert.equal(boxes.length, 7);
  for (const box of boxes) await box.uncheck();
  await page.waitForFunction(() => document.querySelector("#inv-tiles").textContent.includes("₦0.00"));
  await page.click("#modal-layer [type=submit]");
  await page.waitForFunction(() => document.querySelector("#inv-err").textContent === "Tick at least one item to bill.");
  for (const box of boxes) await box.check();
  await page.click("#modal-layer [type=submit]");
  await toast("created");
  const text = await page.textContent("#toasts");
  assert.match(text, /Invoice INV\/\d{4}\/0005 created/);
  // The new invoice opens in the viewer, the hostile description as typed.
  const no = text.match(/INV\/\d{4}\/0005/)[0];
  await viewed(`Invoice ${no}`);
  assert.ok((await page.textContent("#doc-pages")).includes(HOSTILE));
  assert.equal(await page.$("#doc-pages img"), null);
  await closeViewer();
});

test("a part payment with withholding tax issues receipt 0005", async () => {
  await page.click("#main .bpanel:has(h2:text-is('Invoices for this case')) tr:has-text('0005') [data-act=paymentForm]");
  await dialog();
  const due = await page.inputValue("#pay-amount");
  assert.match(due, /^\d+\.\d\d$/);
  await page.fill("#pay-amount", "100,000");
  await page.fill("#pay-wht", "-1");
  await page.click("#modal-layer [type=submit]");
  await page.waitForFunction(() => document.querySelector("#pay-err").textContent === "Withholding tax cannot be negative.");
  await page.fill("#pay-wht", "5,000");
  await page.fill("#pay-ref", HOSTILE);
  await page.click("#modal-layer [type=submit]");
  await toast("Payment recorded. Receipt");
  assert.match(await page.textContent("#toasts"), /Receipt RCT\/\d{4}\/0005 issued/);
  // The receipt opens in the viewer; printed to PDF it states the sum in words.
  const no = (await page.textContent("#toasts")).match(/RCT\/\d{4}\/0005/)[0];
  await viewed(`Receipt ${no}`);
  const printed = await printedText("receipt.pdf");
  assert.match(printed.replace(/\s+/g, " "), /The sum of One hundred thousand naira only\./);
  assert.match(printed, /₦5,000\.00/);
  assert.deepEqual(await page.evaluate(() => window.printed.at(-1)), "print-doc");
  await closeViewer();
  const row = page.locator("#main .bpanel:has(h2:text-is('Payments received')) tr", { hasText: HOSTILE });
  assert.equal(await row.count(), 1);
});

test("the case timer: the chip counts, stopping opens Log time with the hours", async () => {
  await page.click("#main .toolbar [data-act=timer]");
  await toast("Timer started");
  await page.waitForSelector("#top .timer-chip:not([hidden])");
  assert.match(await page.textContent("#top .tc-text"), /^00:00:0\d · Greenfield Properties Ltd$/);
  await page.waitForFunction(() => document.querySelector("#top .tc-clock").textContent >= "00:00:02");
  assert.equal(await page.textContent("#main .toolbar [data-act=timer]"), "Stop timer and log");
  // Another case's button refuses while this timer runs.
  await page.click("#list .case-row:has-text('DW/2026/0002')");
  await page.waitForFunction(() => document.querySelector("#main .ledger-head .mono")?.textContent === "DW/2026/0002");
  await page.click("#main .toolbar [data-act=timer]");
  await toast("A timer is already running on Greenfield Properties Ltd v. Coastline Builders Ltd. Stop it first.");

  await page.click("#top .tc-stop");
  await dialog();
  assert.match(await page.textContent("#modal-layer .hint"),
    /^Timer stopped after 1 min, rounded up to 0\.1 hours\. Describe the work/);
  assert.equal(await page.evaluate(() => document.activeElement.id), "entry-desc");
  assert.equal(await page.inputValue("#entry-hours"), "0.1");
  assert.equal(await page.textContent("#modal-layer [data-act=closeDialog]"), "Discard time");
  await page.keyboard.type("Telephone conference with the client");
  await page.keyboard.press("Enter");
  await toast("Added ₦15,000.00 to the ledger");
  await page.waitForSelector("#top .timer-chip[hidden]", { state: "attached" });
});

test("a timer survives a restart and shows its full time at once", async () => {
  await openLedger("DW/2026/0001");
  await page.click("#main .toolbar [data-act=timer]");
  await toast("Timer started");
  await dw.editPractice((practice) => {
    practice.timer.start -= 3600 * 1000; // started an hour earlier
  });
  await page.goto(dw.url);
  await signIn(page);
  await page.waitForSelector("#top .timer-chip:not([hidden])");
  assert.match(await page.textContent("#top .tc-clock"), /^01:00:0\d$/);
  await page.click("#top .tc-stop");
  await dialog();
  assert.equal(await page.inputValue("#entry-hours"), "1.1");
  await page.click("#modal-layer [data-act=closeDialog]");
  await noDialog();
});

test("the firm overview, the invoice filters and the client statements", async () => {
  await page.click("#top [data-act=mod][data-value=billing]");
  await openLedger("DW/2026/0001");
  const balance = await tileAmount("Balance due");
  await page.click("#main [data-act=btab][data-value=overview]");
  await page.waitForSelector("#main h2:text-is('Matters')");
  assert.equal(await page.$$eval("#main .bpanel:has(h2:text-is('Overdue invoices')) tbody tr", (r) => r.length), 2);
  await page.click("#main [data-act=btab][data-value=invoices]");
  for (const [filter, rows] of [["od", 2], ["paid", 2], ["all", 5]]) {
    await page.click(`#main [data-act=invFilter][data-value=${filter}]`);
    await page.waitForSelector(`#main [data-act=invFilter][data-value=${filter}][aria-pressed=true]`);
    assert.equal(await page.$$eval("#main .btable tbody tr", (r) => r.length), rows, filter);
  }
  await page.click("#main [data-act=btab][data-value=statements]");
  await page.waitForSelector("#stmt-client");
  const options = await page.$$eval("#stmt-client option", (els) => els.map((e) => e.value));
  assert.deepEqual(options, [...options].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)));
  // The client of that one case: the statement closes on its balance due,
  // printed as shown.
  await page.selectOption("#stmt-client", "Greenfield Properties Ltd");
  await page.click("#main .stmt-form [type=submit]");
  await viewed("Statement of account: Greenfield Properties Ltd");
  assert.equal(await page.textContent("#doc-pages .fd-em td:first-child"), "Balance due");
  assert.equal(await page.textContent("#doc-pages .fd-em .fd-num"), balance);
  const printed = (await printedText("statement.pdf")).replace(/\s+/g, " ");
  assert.ok(printed.includes(`Balance due ${balance}`), printed);
  await closeViewer();
  assert.deepEqual(page.errors, []);
});

test("firm settings: a refused save keeps the form, a saved one changes the letterhead", async () => {
  await page.click("#main [data-act=btab][data-value=settings]");
  await page.waitForSelector("#set-firm");
  await page.fill("#set-firm", "   ");
  await page.click("#main .settings-form .panel-head [type=submit]");
  await page.waitForFunction(() => document.querySelector("#settings-err").textContent === "Enter the firm name. It appears on every invoice.");
  assert.equal(await page.isVisible("#main .tag.sample"), true);
  await page.fill("#set-firm", HOSTILE);
  await page.click("#main [data-act=addEarner]");
  await page.waitForFunction(() => document.activeElement?.name === "earner-name-3");
  assert.equal(await page.inputValue("#set-firm"), HOSTILE);
  await page.click("#main .settings-form .panel-head [type=submit]");
  await toast("Settings saved");
  assert.equal(await page.textContent("#main .bp-head h1"), HOSTILE);
  assert.equal(await page.$("#main .tag.sample"), null);
  assert.equal(await page.$("#main img"), null);
  // The next document carries the new letterhead, escaped.
  await page.click("#main [data-act=btab][data-value=invoices]");
  await page.click("#main .btable tbody tr:first-child [data-act=viewInvoice]");
  await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
  assert.ok((await page.textContent("#doc-pages")).includes(HOSTILE));
  assert.equal(await page.$("#doc-pages img"), null);
  await closeViewer();
  assert.deepEqual(page.errors, []);
});

test("the workspace's Billing and timer buttons, and every form, by keyboard alone", async () => {
  await page.click("#top [data-act=mod][data-value=tracker]");
  // The workspace of this case, not the one shown before the click.
  const name = await page.textContent("#list .case-row:has-text('DW/2026/0002') .cr-name");
  await page.click("#list .case-row:has-text('DW/2026/0002')");
  await page.waitForFunction((name) =>
    document.querySelector("#main h1")?.textContent === name && document.querySelector("#main .ws-actions"), name);
  // The workspace's timer button starts this case's timer; its Billing
  // button opens the case's ledger.
  await page.focus("#main .ws-actions [data-act=timer]");
  await page.keyboard.press("Enter");
  await toast("Timer started");
  await page.waitForFunction(() => document.querySelector("#main .ws-actions [data-act=timer]")?.textContent === "Stop timer and log");
  assert.match(await page.textContent("#top .tc-text"), / · Doe$/);
  await page.focus("#main .ws-actions [data-act=openBilling]");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector("#main .ledger-head .mono")?.textContent === "DW/2026/0002");
  await page.focus("#top .tc-stop");
  await page.keyboard.press("Enter");
  await dialog();
  await page.keyboard.press("Escape");
  await noDialog();
  await page.waitForSelector("#top .timer-chip[hidden]", { state: "attached" });

  // The fee arrangement: typed, Enter saves it onto the ledger's head.
  await page.focus("#main [data-act=arrangementForm]");
  await page.keyboard.press("Enter");
  await dialog();
  assert.equal(await page.evaluate(() => document.activeElement.id), "arr-text");
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("Bank panel rates & a success fee");
  await page.keyboard.press("Enter");
  await noDialog();
  await page.waitForFunction(() => document.querySelector("#main .ledger-head").textContent.includes("Bank panel rates & a success fee"));

  // The invoice: Space unticks the only item, and the form refuses; Space
  // ticks it again and the form's button makes the invoice.
  await page.focus("#main [data-act=invoiceForm]");
  await page.keyboard.press("Enter");
  await dialog();
  assert.equal(await page.evaluate(() => document.activeElement.type), "checkbox");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => document.querySelector("#inv-tiles").textContent.includes("Invoice total₦0.00"));
  await tabTo("inv-date");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector("#inv-err").textContent === "Tick at least one item to bill.");
  await page.keyboard.press("Shift+Tab");
  while ((await page.evaluate(() => document.activeElement.type)) !== "checkbox") await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => !document.querySelector("#inv-tiles").textContent.includes("Invoice total₦0.00"));
  await tabTo("inv-date");
  await page.keyboard.press("Enter");
  await toast("created");
  await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
  await closeViewer();

  // A payment: the invoice chosen by arrow keys, the amount and tax typed.
  await page.focus("#main .toolbar [data-act=paymentForm]");
  await page.keyboard.press("Enter");
  await dialog();
  assert.equal(await page.evaluate(() => document.activeElement.id), "pay-for");
  await page.keyboard.press("ArrowDown");
  await page.waitForFunction(() => document.querySelector("#pay-for").selectedIndex === 1);
  await tabTo("pay-amount");
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("50,000");
  await page.keyboard.press("Tab");
  await page.keyboard.type("2500");
  await page.keyboard.press("Enter");
  await toast("Payment recorded. Receipt");
  await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
  await closeViewer();

  // The client statement, from the statements tab.
  await page.focus("#main [data-act=btab][data-value=statements]");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#stmt-client");
  await page.focus("#stmt-client");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "stmt-from");
  await tabTo("stmt-to");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
  // The viewer takes the keyboard: Print first, then Close.
  assert.equal(await page.evaluate(() => document.activeElement.id), "doc-print");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "doc-close");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#docRoot", { state: "hidden" });
  assert.deepEqual(page.errors, []);
});
