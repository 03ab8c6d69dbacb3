// A statement of account of 200 lines (100 invoices, 100 payments), timed in
// Chromium against `dockwell serve` from the click on "Produce statement" to
// its A4 pages standing in the viewer: the C++ view, the reply and the
// page's pouring together. Run after a build: node bench/statement_pour.mjs
// (DOCKWELL_BIN as for the browser tests).
import { startDockwell, launchBrowser, openPage, signIn } from "../e2e/harness.mjs";

const RUNS = 7;
const dw = await startDockwell();
const browser = await launchBrowser();
try {
  await dw.editPractice((practice) => {
    const c = practice.cases.find((x) => x.ref === "DW/2026/0001");
    const [inv] = c.billing.invoices;
    const [pay] = c.billing.payments;
    c.billing.invoices = [inv];
    c.billing.payments = [];
    for (let i = 1; i < 100; i++)
      c.billing.invoices.push({ ...inv, id: `${inv.id}-${i}`, no: `${inv.no}-${i}` });
    for (const [i, x] of c.billing.invoices.entries())
      c.billing.payments.push({ ...pay, id: `${pay.id}-${i}`, invoiceId: x.id, receiptNo: `${pay.receiptNo}-${i}` });
  });
  const page = await openPage(browser.context, dw.url);
  await page.setViewportSize({ width: 1440, height: 900 });
  await signIn(page);
  await page.click("#top [data-act=mod][data-value=billing]");
  await page.click("#main [data-act=btab][data-value=statements]");
  await page.selectOption("#stmt-client", "Greenfield Properties Ltd");
  const times = [];
  let pages = 0;
  for (let run = 0; run < RUNS; run++) {
    times.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      const shown = () => !document.querySelector("#docRoot").hidden && document.querySelector("#doc-pages .page");
      new MutationObserver((_, observer) => {
        if (!shown()) return;
        observer.disconnect();
        requestAnimationFrame(() => resolve(performance.now() - t0));
      }).observe(document.body, { subtree: true, childList: true, attributes: true });
      document.querySelector("#main .stmt-form [type=submit]").click();
    })));
    pages = await page.$$eval("#doc-pages .page", (els) => els.length);
    const lines = await page.$$eval("#doc-pages tr", (els) => els.length);
    if (run === 0) console.log(`${lines} table rows on ${pages} pages`);
    await page.click("#doc-close");
    await page.waitForSelector("#docRoot", { state: "hidden" });
  }
  times.sort((a, b) => a - b);
  console.log(`statement poured and shown: median ${times[RUNS >> 1].toFixed(0)} ms, ` +
    `best ${times[0].toFixed(0)} ms, worst ${times[RUNS - 1].toFixed(0)} ms over ${RUNS} runs`);
} finally {
  await browser.close();
  await dw.stop();
}
