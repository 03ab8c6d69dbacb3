// The practice's search in the header, as a lawyer uses it: the shortcut,
// results as one types grouped by case, a document found on its second page
// opened in the viewer at that page with the words boxed, a checklist note
// opened at its item, and hostile text shown as typed.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, pdfText } from "./harness.mjs";

let dw, browser, page;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await page.setViewportSize({ width: 1440, height: 900 });
  await signIn(page);
  await page.waitForSelector("#main h1");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

// A PDF of typed pages, each a list of lines from the top.
function typedPdf(pages) {
  const objects = ["<< /Type /Catalog /Pages 2 0 R >>", ""];
  const kids = [];
  const font = 3 + 2 * pages.length;
  pages.forEach((lines, i) => {
    const text = `BT /F1 12 Tf 16 TL 60 780 Td\n${lines.map((l) => `(${l}) Tj T*`).join("\n")}\nET`;
    kids.push(`${3 + 2 * i} 0 R`);
    objects.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 ${font} 0 R >> >> /Contents ${4 + 2 * i} 0 R >>`);
    objects.push(`<< /Length ${text.length} >>\nstream\n${text}\nendstream`);
  });
  objects[1] = `<< /Type /Pages /Kids [${kids.join(" ")}] /Count ${pages.length} >>`;
  objects.push("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  return Buffer.from(pdfText(objects), "latin1");
}

// Types `text` into the search field from the keyboard shortcut, and waits
// until the results show `expected` (the index follows a change a moment
// after it: typing again asks again).
async function search(text, expected) {
  for (let tries = 0; tries < 40; tries++) {
    await page.keyboard.press("Control+k");
    await page.keyboard.type(text);
    const shown = await page
      .waitForFunction(([typed, want]) => {
        const line = document.querySelector(".places-open #find-results .fr-line");
        return line?.dataset.query === typed && document.querySelector("#find-results").textContent.includes(want);
      }, [text, expected], { timeout: 500 })
      .then(() => true, () => false);
    if (shown) return;
  }
  assert.fail(`the search for "${text}" never showed "${expected}"`);
}

async function openCase(ref) {
  await page.click(`#list .case-row:has(.mono:text-is("${ref}"))`);
  await page.waitForFunction((r) => document.querySelector("#main .ws-facts .mono, #main .eyebrow .mono")?.textContent.includes(r), ref);
}

test("a document is found on its page and opens there with the words marked", async () => {
  await openCase("DW/2026/0002");
  const pdf = typedPdf([
    ["HEARING NOTICE", "SUIT NO: LD/1130/GCM/2025"],
    ["The cheque numbered CHQ 004512 was dishonoured", "on presentation at the Marina branch."],
    ["The witness will attend on the adjourned date."],
  ]);
  await page.setInputFiles(".ws-actions input[type=file]", [{ name: "Exhibit C3.pdf", mimeType: "application/pdf", buffer: pdf }]);
  await page.waitForSelector("form.review");
  await page.keyboard.press("Escape");

  await search("dishon", "Exhibit C3.pdf · page 2");
  // Grouped by case, the case named over its places, the word marked.
  const group = await page.locator("#find-results .fr-case", { hasText: "Exhibit C3.pdf" });
  assert.match(await group.locator(".fr-head").textContent(), /Doe v\. First Meridian Bank Plc/);
  assert.equal(await group.locator(".fr-extract mark").first().textContent(), "dishonoured");

  // From the field, Down goes into the places found and Enter opens one.
  await page.keyboard.press("ArrowDown");
  assert.match(await page.evaluate(() => document.activeElement.matches(".fr-hit") && document.activeElement.textContent), /Exhibit C3\.pdf · page 2/);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#docRoot:not([hidden]) .pg-picture");
  assert.equal(await page.textContent("#doc-title"), "Exhibit C3.pdf");
  assert.equal(await page.locator("#doc-pages .page").count(), 3);
  // At the second page, its picture loaded, and its word boxed over it.
  await page.waitForFunction(() => {
    const second = document.querySelectorAll("#doc-pages .page")[1];
    const box = second.getBoundingClientRect(), view = document.querySelector("#doc-scroll").getBoundingClientRect();
    return box.top < view.top + 80 && box.bottom > view.top && second.querySelector("img").complete;
  });
  const marks = await page.$$eval("#doc-pages .page", (pages) => pages.map((p) => p.querySelectorAll(".pg-mark").length));
  assert.deepEqual(marks, [0, 1, 0]);
  const mark = await page.$eval("#doc-pages .page:nth-child(2) .pg-mark", (m) => ({ left: parseFloat(m.style.left), top: parseFloat(m.style.top) }));
  assert.ok(mark.left > 40 && mark.left < 70 && mark.top > 5 && mark.top < 12, JSON.stringify(mark));
  const picture = await page.$eval("#doc-pages .page:nth-child(2) img", (img) => ({ w: img.naturalWidth, src: img.getAttribute("src") }));
  assert.ok(picture.w > 500, "the page's picture was drawn");
  assert.match(picture.src, /^\/doc\/tracker\/[0-9a-f-]{36}\/2\.jpg$/);

  // Escape closes the viewer and comes back to the places found.
  await page.keyboard.press("Escape");
  await page.waitForSelector("#docRoot", { state: "hidden" });
  assert.match(await page.evaluate(() => document.activeElement.matches(".fr-hit") && document.activeElement.textContent), /Exhibit C3\.pdf/);
  assert.equal(await page.locator(".places-open #find-results").count(), 1);
  // Escape again closes them, back in the field.
  await page.keyboard.press("Escape");
  assert.equal(await page.locator(".places-open #find-results").count(), 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), "find");
  assert.deepEqual(page.errors, []);
});

test("a checklist note is found and opens at its item, a suit number from any of its parts", async () => {
  await openCase("DW/2026/0005");
  await page.click("#main [data-act=openNote]");
  await page.fill("#main textarea", "Adjourned for settlement; Mr Ọláńrewájú to confirm terms.");
  await page.click("#main .note-editor button[type=submit]");
  await page.waitForSelector(".toast:text('Note saved')");
  await openCase("DW/2026/0001");

  await search("olanrewaju settle", "Note on");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement?.id?.startsWith("chk-"));
  assert.match(await page.textContent("#main h1"), /Roe v\. Sterling Logistics/);
  assert.equal(await page.locator(".places-open #find-results").count(), 0);

  for (const typed of ["LD/4410/2026", "4410/GCM", "ld 4410"]) {
    await search(typed, "Suit number");
    assert.match(await page.textContent("#find-results .fr-case"), /Roe v\. Sterling Logistics/);
  }
  await page.keyboard.press("Escape");
});

test("hostile text is searched as words and shown as typed", async () => {
  for (const typed of ['<img src=x onerror="window.hacked=1">', '" OR NEAR( *', "'; DROP TABLE pages; --"]) {
    await page.keyboard.press("Control+k");
    await page.keyboard.type(typed);
    await page.waitForFunction((t) => document.querySelector(".places-open #find-results .fr-line")?.dataset.query === t, typed);
    const line = await page.textContent("#find-results .fr-line");
    assert.ok(line.includes("Nothing found") || /place/.test(line), line);
  }
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  assert.equal(await page.locator("#find-results img").count(), 0);
  // "/" outside a field goes to the search too.
  await page.keyboard.press("Escape");
  await page.click("#main h1");
  await page.keyboard.press("/");
  assert.equal(await page.evaluate(() => document.activeElement.id), "find");
  assert.deepEqual(page.errors, []);
});

test("killed while it indexes, Dockwell searches again after the restart, the practice untouched", async () => {
  await openCase("DW/2026/0003");
  const files = [];
  for (let i = 1; i <= 6; i++)
    files.push({ name: `Bundle part ${i}.pdf`, mimeType: "application/pdf",
      buffer: typedPdf(Array.from({ length: 40 }, (_, p) => [`Part ${i} page ${p + 1}: the surveyor's valuation of plot ${i}${p}`])) });
  files[5].buffer = typedPdf([["The quantity surveyor Mr Zebedee Okorie valued the plot."]]);
  await page.setInputFiles(".ws-actions input[type=file]", files);
  await page.waitForSelector("form.review");
  const casesBefore = await page.locator("#list .case-row").count();
  // Filed once saved (a moment after the change), and killed at once.
  const saved = join(dw.dataDir, "cases.json");
  for (let waited = 0; !readFileSync(saved, "utf8").includes("Bundle part 6.pdf") && waited < 5000; waited += 20)
    await new Promise((r) => setTimeout(r, 20));
  await dw.killAndRestart();
  await page.goto(dw.url);
  await page.waitForSelector("#signin-user");
  await signIn(page);
  await page.waitForSelector("#list .case-row");
  assert.equal(await page.locator("#list .case-row").count(), casesBefore);
  await search("zebedee", "Bundle part 6.pdf · page 1");
  assert.deepEqual(page.errors, []);
});
