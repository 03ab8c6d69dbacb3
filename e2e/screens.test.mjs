// The screens in both palettes at 1440, 1100 and 760 px: what axe-core finds
// (text contrast among it), the contrast of control borders and progress
// tracks that it does not measure, long unbroken words, the stage strip, the
// fonts' glyphs, the tick boxes, the backup band and dialogs, the billing
// tabs, and the Templates tab and draft editor.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { startDockwell, launchBrowser, openPage, signIn, scannedPdf } from "./harness.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const LONG = "https://registry.lagoshighcourt.example/filings/LD-2741-GCM-2026/" + "x".repeat(90);
const PALETTES = ["light", "dark"];
const WIDTHS = [1440, 1100, 760];

let dw, browser, page;

before(async () => {
  dw = await startDockwell();
  // Long unbroken words in a case name, a client, a suit number and a note.
  await dw.editPractice((practice) => {
    const c = practice.cases.find((x) => x.ref === "DW/2026/0006");
    c.name = `Stiles v. ${"Harbourview".repeat(9)} Estates Ltd`;
    c.client = "A".repeat(80);
    c.suit = "LD/" + "2741".repeat(20);
    c.checks["rec-2"] = { note: `See ${LONG} for the filing` };
    c.docs.push({ id: "5c0f7a3e-1b2d-4e6f-8a9b-0c1d2e3f4a5b", name: `${LONG}.pdf`, kind: "pdf",
      size: 48213, type: "Exhibit / document", section: "C", date: "2026-01-15", added: 0 });
  });
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

// Without motion, so nothing is measured half-way through a transition.
async function show({ width, palette }) {
  await page.setViewportSize({ width, height: 900 });
  await page.emulateMedia({ colorScheme: palette, reducedMotion: "reduce" });
}

async function axeViolations() {
  await page.waitForFunction(() => !document.querySelector(".toast"));
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axeSource);
  const result = await page.evaluate(() =>
    axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] } }));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => `${n.target.join(" ")} (${n.failureSummary})`).join(", ")}`);
}

// Colour arithmetic in the page, installed once per load as axe is: a
// colour's channels, WCAG's relative luminance and contrast ratio (to two
// decimals), the colour an element stands on, and a colour seen through
// opacity.
function colourTools() {
  const rgb = (text) => (text.match(/[\d.]+/g) || []).map(Number);
  const luminance = ([r, g, b]) =>
    [r, g, b]
      .map((v) => v / 255)
      .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return Math.round(((hi + 0.05) / (lo + 0.05)) * 100) / 100;
  };
  const behind = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const c = rgb(getComputedStyle(e).backgroundColor);
      if (c.length === 3 || c[3] > 0) return c.slice(0, 3);
    }
    return [255, 255, 255];
  };
  const blend = (top, under, alpha) => top.slice(0, 3).map((v, i) => v * alpha + under[i] * (1 - alpha));
  window.colour = { rgb, ratio, behind, blend };
}
async function withColourTools() {
  if (!(await page.evaluate(() => "colour" in window))) await page.evaluate(colourTools);
}

// The contrast of each element's line (its border, or the track a progress
// bar draws with an inset shadow, or an SVG stroke) with the colour around it.
async function lineContrasts(selectors) {
  await withColourTools();
  return page.evaluate((selectors) => {
    const { rgb, ratio, behind } = window.colour;
    const out = [];
    for (const sel of selectors)
      for (const el of document.querySelectorAll(sel)) {
        if (!el.getClientRects().length) continue;
        const style = getComputedStyle(el);
        const line =
          el instanceof SVGElement ? style.stroke
          : style.boxShadow !== "none" && style.borderTopStyle === "none" ? style.boxShadow
          : style.borderTopColor;
        out.push({ sel, ratio: ratio(rgb(line).slice(0, 3), behind(el.parentElement)) });
      }
    return out;
  }, selectors);
}

// The menus in `scope` drawn without their arrow (a background shorthand
// over the picture), by id or name.
const selectsWithoutArrow = (scope) =>
  page.$$eval(`${scope} select`, (list) =>
    list.filter((el) => !getComputedStyle(el).backgroundImage.includes("svg")).map((el) => el.id || el.name));

// The buttons, tabs, tick boxes and links of `scope` shown smaller than
// 24 × 24 px (WCAG 2.2 target size), with their size.
const smallTargets = (scope) =>
  page.$$eval(`${scope} :is(button, [role=tab], input[type=checkbox], a[href], select, label.btn)`, (list) =>
    list.filter((el) => {
      const r = el.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && (r.width < 23.5 || r.height < 23.5) && !el.closest("#docRoot .page");
    }).map((el) => `${(el.textContent || el.getAttribute("aria-label") || el.tagName).trim().slice(0, 30)} ${Math.round(el.getBoundingClientRect().width)}×${Math.round(el.getBoundingClientRect().height)}`));

async function openCase(ref) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.click(`#list .case-row:has-text('${ref}')`);
  await page.waitForFunction((r) => document.querySelector("#main .ws-facts .label .mono")?.textContent === r, ref);
}

const CONTROLS = [
  "input[type=search]", "select", ".seg", ".btn:not(.primary):not(.danger)", "input[type=checkbox]",
  ".bar", "svg.dial path:first-of-type",
];

test("the sign-in screen passes axe and its fields are marked required", async () => {
  try {
    for (const width of WIDTHS) {
      await show({ width, palette: "light" });
      assert.deepEqual(await axeViolations(), [], `sign-in at ${width}`);
      // axe's best practices too: its landmarks and its one heading.
      const practice = await page.evaluate(() =>
        axe.run(document, { runOnly: { type: "tag", values: ["best-practice"] } }).then((r) => r.violations.map((v) => v.id)));
      assert.deepEqual(practice, [], `sign-in at ${width}`);
    }
    for (const id of ["#signin-user", "#signin-pass"]) {
      assert.equal(await page.getAttribute(id, "aria-required"), "true");
      assert.equal(await page.$eval(id, (el) => el.required), true);
      assert.equal(await page.isVisible(`label[for=${id.slice(1)}] .req`), true);
    }
    for (const { sel, ratio } of await lineContrasts(["#signin-user", "#signin-pass"]))
      assert.ok(ratio >= 3, `${sel} border ${ratio}:1`);
  } finally {
    await show({ width: 1440, palette: "light" });
    await signIn(page);
    await page.waitForSelector("#main h1");
  }
  // Signed in, the focus is on the case list's search, not nowhere.
  assert.equal(await page.evaluate(() => document.activeElement.id), "search");
});

for (const palette of PALETTES)
  for (const width of WIDTHS)
    test(`the workspace in the ${palette} palette at ${width} px passes axe; lines and tracks show`, async () => {
      await show({ width, palette });
      if (width === 760) {
        assert.deepEqual(await axeViolations(), [], "the case");
        await page.click("#main .back");
        await page.waitForSelector("#list", { state: "visible" });
        assert.deepEqual(await axeViolations(), [], "the list");
        for (const { sel, ratio } of await lineContrasts(CONTROLS)) assert.ok(ratio >= 3, `${sel}: ${ratio}:1`);
        // The lone module button spans the row; it must not pass for a text field.
        const [moduleBg, fieldBg] = await page.evaluate(() =>
          ["#top .modules [aria-pressed=true]", "#search"].map((s) => getComputedStyle(document.querySelector(s)).backgroundColor));
        assert.notEqual(moduleBg, fieldBg);
        await page.click("#list .case-row:first-child");
        await page.waitForSelector("#main", { state: "visible" });
      } else {
        assert.deepEqual(await axeViolations(), []);
      }
      for (const { sel, ratio } of await lineContrasts(CONTROLS)) assert.ok(ratio >= 3, `${sel}: ${ratio}:1`);
      assert.deepEqual(await smallTargets("#app"), [], "targets of the workspace");

      // A note editor open, with its text area.
      await page.click("#note-btn-rec-2");
      await page.waitForSelector("#note-rec-2");
      assert.deepEqual(await axeViolations(), [], "with a note editor open");
      for (const { sel, ratio } of await lineContrasts(["textarea"])) assert.ok(ratio >= 3, `${sel}: ${ratio}:1`);
      await page.click("#main [data-act=cancelNote]");
      await page.waitForSelector("#note-rec-2", { state: "detached" });
    });

test("a case with every item done passes axe in both palettes; nothing outstanding is no alarm", async () => {
  await openCase("DW/2025/0041");
  // Done from the register by keyboard: each row jumps to its box, Space ticks it.
  while (await page.$("#main .reg-item")) {
    const id = await page.getAttribute("#main .reg-item", "data-id");
    await page.focus("#main .reg-item");
    await page.keyboard.press("Enter");
    await page.waitForFunction((i) => document.activeElement?.id === `chk-${i}`, id);
    await page.keyboard.press("Space");
    await page.waitForSelector(`#main .reg-item[data-id='${id}']`, { state: "detached" });
  }
  assert.deepEqual(await page.$$eval("#main .pills .pill", (els) => els.map((e) => `${e.className}: ${e.textContent}`)),
    ["pill neutral: 0 critical", "pill neutral: 0 important", "pill neutral: 0 if applicable"]);
  for (const palette of PALETTES) {
    await show({ width: 1440, palette });
    assert.deepEqual(await axeViolations(), [], palette);
  }
  await openCase("DW/2026/0006");
});

test("the case form, the Documents view and the dialogs pass axe in both palettes at every width", async () => {
  await openCase("DW/2026/0006");
  const noSideways = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  for (const palette of PALETTES)
    for (const width of WIDTHS) {
      await show({ width, palette });
      const where = `${palette} at ${width}`;
      // The new-case form with a possible conflict and its tick box.
      await page.click("#top [data-act=newCase]");
      await page.waitForSelector("#case-form");
      await page.fill("#cf-name", `Tunde ${"Bako".repeat(20)} v. Greenfield Properties Ltd`);
      await page.waitForSelector("#cc-box .cc.bad input[name=reviewed]");
      assert.deepEqual(await axeViolations(), [], `the case form, ${where}`);
      for (const { sel, ratio } of await lineContrasts(["#case-form input:not([type=checkbox])", "#case-form select", ".dropzone", ".cc.bad"]))
        assert.ok(ratio >= 3, `${sel}: ${ratio}:1, ${where}`);
      assert.ok(await noSideways(), `the form stays in the window, ${where}`);
      assert.deepEqual(await selectsWithoutArrow("#case-form"), [], `the case form's menus, ${where}`);
      await page.keyboard.press("Escape");
      await page.waitForSelector("#case-form", { state: "detached" });
      // The Documents view, a long file name among the documents.
      if (width === 760 && !(await page.isVisible("#main"))) await page.click("#list .case-row.current");
      await page.click("#main [data-act=view][data-value=docs]");
      await page.waitForSelector("#main .docs-table");
      assert.deepEqual(await axeViolations(), [], `the Documents view, ${where}`);
      assert.ok(await noSideways(), `the documents stay in the window, ${where}`);
      // The delete confirmation.
      await page.click("#main [data-act=view][data-value=check]");
      await page.click("#main [data-act=confirmDelete]");
      await page.waitForSelector(".sheet .confirm");
      assert.deepEqual(await axeViolations(), [], `the delete dialog, ${where}`);
      await page.keyboard.press("Escape");
      await page.waitForSelector(".sheet", { state: "detached" });
    }
  await show({ width: 1440, palette: "light" });
});

// A scanned writ filed into a case: the review names what was read from the
// scan for the lawyer to check, and passes axe in both palettes at every
// width.
test("a scanned document's review marks what was read from the scan", async () => {
  await openCase("DW/2026/0002");
  const scan = scannedPdf([
    "IN THE HIGH COURT OF LAGOS STATE", "IN THE LAGOS ISLAND JUDICIAL DIVISION",
    "SUIT NO: ID/1188/GCM/2026", "BETWEEN", "JOHN DOE ........ CLAIMANT", "AND",
    "FIRST MERIDIAN BANK PLC ........ DEFENDANT", "WRIT OF SUMMONS",
    "BEFORE HON. JUSTICE K. O. ALOGBA",
  ]);
  await page.setInputFiles(".ws-actions input[type=file]", [{ name: "Writ (registry copy).pdf", mimeType: "application/pdf", buffer: scan }]);
  await page.waitForSelector("form.review");
  const judge = await page.textContent("form.review tr:has(td:text-is('Judge')) td[data-label=Found]");
  assert.match(judge, /Hon\. Justice K\. O\. Alogba/);
  assert.match(judge, /read from a scan/);
  for (const palette of PALETTES)
    for (const width of WIDTHS) {
      await show({ width, palette });
      assert.deepEqual(await axeViolations(), [], `the review of a scan, ${palette} at ${width}`);
      assert.deepEqual(await smallTargets(".sheet"), [], `the review's targets, ${palette} at ${width}`);
    }
  await show({ width: 1440, palette: "light" });
  await page.keyboard.press("Escape");
  await page.waitForSelector("form.review", { state: "detached" });
});

// SCREENS=dir keeps a picture of each screen there, to look at.
async function picture(name) {
  if (process.env.SCREENS) await page.screenshot({ path: `${process.env.SCREENS}/${name}.png` });
}

test("the Bundle Builder and the document viewer pass axe in both palettes at every width", async () => {
  await show({ width: 1440, palette: "light" });
  await page.click(`#top [data-value="bundle"]`);
  await page.click(`#list .case-row:has(.cr-name:text-is("Greenfield Properties Ltd v. Coastline Builders Ltd"))`);
  await page.waitForSelector("#main .bb-empty");
  await picture("bundle-before-compile");
  assert.deepEqual(await axeViolations(), [], "before compiling");
  await page.click("[data-act=compile]");
  await page.waitForFunction(() => /^Compiled/.test(document.querySelector("#bundle-status").textContent), null, { timeout: 60000 });
  const noSideways = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  for (const palette of PALETTES)
    for (const width of WIDTHS) {
      await show({ width, palette });
      const where = `${palette} at ${width}`;
      if (width === 760 && !(await page.isVisible("#main"))) await page.click("#list .case-row.current");
      await page.waitForSelector("#bundle-pages .page");
      assert.deepEqual(await axeViolations(), [], `the Bundle Builder, ${where}`);
      for (const { sel, ratio } of await lineContrasts(["#main .bb-side input:not([type=checkbox])", "#main .bb-side select",
        "#main .bb-side input[type=checkbox]", "#main .bb-side .btn:not(.primary)"]))
        assert.ok(ratio >= 3, `${sel}: ${ratio}:1, ${where}`);
      assert.ok(await noSideways(), `the builder stays in the window, ${where}`);
      // Paper is white in either palette.
      assert.equal(await page.$eval("#bundle-pages .page", (p) => getComputedStyle(p).backgroundColor), "rgb(255, 255, 255)");
      await picture(`bundle-${palette}-${width}`);

      await page.evaluate(() => window.dockwell.showDoc({
        title: "Invoice INV-0007",
        html: "<h1>Invoice INV-0007</h1><table><thead><tr><th>Item</th><th>Amount</th></tr></thead><tbody>" +
          Array.from({ length: 70 }, (_, i) => `<tr><td>Appearance ${i + 1}</td><td>₦150,000.00</td></tr>`).join("") + "</tbody></table>",
        single: { headLeft: "Kestrel & Co.", headRight: "", footLeft: "Invoice INV-0007", footRight: "Generated with Dockwell" },
        many: { headLeft: "Kestrel & Co.", headRight: "{i}", footLeft: "Invoice INV-0007", footRight: "Page {i} of {n}" },
        back: "closeDialog",
      }));
      await page.waitForSelector("#doc-pages .page");
      assert.deepEqual(await axeViolations(), [], `the viewer, ${where}`);
      assert.ok(await noSideways(), `the viewer stays in the window, ${where}`);
      await picture(`viewer-${palette}-${width}`);
      await page.click("#doc-close");
      await page.waitForSelector("#docRoot", { state: "hidden" });
    }
  await show({ width: 1440, palette: "light" });
  await page.click(`#top [data-value="tracker"]`);
});

test("long unbroken words wrap inside their column at every width", async () => {
  await openCase("DW/2026/0006");
  for (const width of WIDTHS) {
    await show({ width, palette: "light" });
    if (width === 760) {
      await page.click("#main .back");
      await page.waitForSelector("#list", { state: "visible" });
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "the list at 760");
      await page.click("#list .case-row:first-child");
      await page.waitForSelector("#main", { state: "visible" });
    }
    const layout = await page.evaluate(() => {
      const box = (sel) => document.querySelector(sel).getBoundingClientRect();
      const work = box("#main .ws-work");
      const texts = ["#main h1", "#main .note", "#main .facts", "#main .tags"].map((sel) => box(sel).right);
      return {
        pageWide: document.documentElement.scrollWidth,
        window: innerWidth,
        workRight: work.right,
        registerLeft: box("#main .register").left,
        registerBelow: box("#main .register").top >= work.bottom - 1,
        rightmostText: Math.max(...texts),
      };
    });
    assert.ok(layout.pageWide <= layout.window, `no sideways scroll at ${width}: ${layout.pageWide}`);
    assert.ok(layout.rightmostText <= layout.workRight + 1, `text stays in the work area at ${width}`);
    if (!layout.registerBelow) assert.ok(layout.workRight <= layout.registerLeft + 1, `register clear at ${width}`);
  }
  await page.setViewportSize({ width: 1440, height: 900 });
});

// The places the practice's search found, in a case with long unbroken
// words in its name, a note and a document's name: axe finds nothing, every place is a target
// of 24 px at least, and the long words wrap inside the panel, in both
// palettes at every width.
test("the places found by the search are legible and whole in both palettes at every width", async () => {
  await openCase("DW/2026/0006");
  // Opening the case puts the focus on its heading: once there, nothing
  // still to come takes it from the search field.
  await page.waitForFunction(() => document.activeElement?.matches("#main h1"));
  for (const palette of PALETTES)
    for (const width of WIDTHS) {
      const where = `${palette} at ${width}`;
      await show({ width, palette });
      await page.keyboard.press("Control+k");
      await page.keyboard.type("registry");
      await page.waitForSelector('.places-open #find-results .fr-line[data-query="registry"] ~ .fr-list .fr-hit');
      assert.deepEqual(await axeViolations(), [], `the places found, ${where}`);
      assert.deepEqual(await smallTargets("#find-results"), [], `targets, ${where}`);
      const fit = await page.$eval("#find-results", (panel) => {
        const box = panel.getBoundingClientRect();
        const words = [...panel.querySelectorAll(".fr-name, .fr-extract")].map((e) => e.getBoundingClientRect().right);
        return { inside: Math.max(...words) <= box.right + 1, wide: panel.scrollWidth <= panel.clientWidth, onScreen: box.left >= 0 && box.right <= innerWidth };
      });
      assert.deepEqual(fit, { inside: true, wide: true, onScreen: true }, where);
      await page.keyboard.press("Escape");
      assert.equal(await page.locator(".places-open").count(), 0, where);
    }
  await page.setViewportSize({ width: 1440, height: 900 });
});

test("the five stages stand in one row with their bars level, down to 760 px", async () => {
  for (const width of WIDTHS) {
    await page.setViewportSize({ width, height: 900 });
    const stages = await page.$$eval("#main .stage", (els) =>
      els.map((s) => ({ top: s.getBoundingClientRect().top, bar: s.querySelector(".bar").getBoundingClientRect().top })));
    assert.equal(stages.length, 5);
    assert.equal(new Set(stages.map((s) => s.top)).size, 1, `one row at ${width}`);
    assert.equal(new Set(stages.map((s) => s.bar)).size, 1, `bars level at ${width}`);
  }
  await page.setViewportSize({ width: 1440, height: 900 });
});

// A character the face lacks falls back to another font: drawn once with a
// serif and once with a monospaced fallback behind the face, it then differs
// in width.
test("the naira sign, the arrow and Nigerian letters come from the page's own fonts", async () => {
  const fallbacks = await page.evaluate(async () => {
    const out = [];
    for (const [face, weight] of [["IBM Plex Sans", 400], ["IBM Plex Sans", 500], ["IBM Plex Sans", 600],
      ["IBM Plex Mono", 500], ["Newsreader", 500], ["Newsreader", 600]])
      // Yoruba and Igbo letters the faces hold; ṣ, ɓ and ƙ are in none of them.
      for (const ch of ["₦", "←", "ọ", "ẹ", "ị", "ụ", "à", "ń"]) {
        if (ch === "←" && face !== "IBM Plex Sans") continue;
        await document.fonts.load(`${weight} 40px "${face}"`, ch);
        const width = (fallback) => {
          const span = document.createElement("span");
          span.style.font = `${weight} 40px "${face}", ${fallback}`;
          span.textContent = ch;
          document.body.append(span);
          const w = span.getBoundingClientRect().width;
          span.remove();
          return w;
        };
        if (width("serif") !== width("monospace")) out.push(`${face} ${weight} ${ch}`);
      }
    return out;
  });
  assert.deepEqual(fallbacks, []);
});

test("tick boxes and priority marks follow the palette and differ in shape", async () => {
  await openCase("DW/2026/0006");
  for (const [palette, surface, accent] of [
    ["light", "rgb(255, 255, 255)", "rgb(30, 90, 72)"],
    ["dark", "rgb(23, 33, 38)", "rgb(95, 181, 150)"],
  ]) {
    await page.emulateMedia({ colorScheme: palette });
    const boxes = await page.$$eval("#main .item input[type=checkbox]", (els) =>
      els.map((el) => ({ checked: el.checked, bg: getComputedStyle(el).backgroundColor })));
    assert.ok(boxes.some((b) => b.checked) && boxes.some((b) => !b.checked));
    for (const b of boxes) assert.equal(b.bg, b.checked ? accent : surface, palette);
  }
  await page.click("#main .stage:has-text('Defence')");
  await page.waitForSelector("#main .stage:has-text('Defence')[aria-selected=true]");
  const shapes = await page.$$eval("#main .item .dot", (els) =>
    Object.fromEntries(els.map((d) => {
      const s = getComputedStyle(d);
      return [d.getAttribute("aria-label"), `${s.clipPath}|${s.borderTopWidth}|${s.backgroundColor}`];
    })));
  assert.deepEqual(Object.keys(shapes).sort(), ["Critical", "If applicable", "Important"]);
  assert.equal(new Set(Object.values(shapes)).size, 3, JSON.stringify(shapes));
  assert.deepEqual(page.errors, []);
});

test("the backup band and the Data and backup dialogs pass axe in both palettes at every width", async () => {
  const scratch = mkdtempSync(join(tmpdir(), "dw-screens-backup-"));
  const notABackup = join(scratch, "diary.json");
  writeFileSync(notABackup, "{}");
  const backup = join(scratch, "practice.dwbackup");
  try {
    // A backup to open, made as a user makes it; the band then comes back
    // for the screens by a practice last backed up nine days ago.
    await page.click("#top [data-act=dataPanel]");
    await page.fill("#bk-pass", "screens password");
    await page.fill("#bk-confirm", "screens password");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click(".sheet [type=submit]")]);
    await download.saveAs(backup);
    await page.waitForSelector(".sheet", { state: "detached" });
    await dw.editPractice((practice) => (practice.lastBackup = Date.now() - 9 * 86400000));
    await page.goto(dw.url);
    await signIn(page);
    await page.waitForSelector("#backup-band .backup-band");
    for (const palette of PALETTES)
      for (const width of WIDTHS) {
        await show({ width, palette });
        const where = `${palette} at ${width}`;
        assert.match(await page.textContent("#backup-band"), /Your last backup was 9 days ago\./);
        assert.deepEqual(await axeViolations(), [], `the band, ${where}`);
        await page.click("#backup-band [data-act=dataPanel]");
        await page.waitForSelector(".sheet h2:text-is('Data and backup')");
        await page.click(".sheet [type=submit]");
        await page.waitForSelector("#backup-err:text-is('Use a password of at least 8 characters.')");
        assert.deepEqual(await axeViolations(), [], `the Data and backup dialog, ${where}`);
        for (const { sel, ratio } of await lineContrasts([".sheet input[type=password]"]))
          assert.ok(ratio >= 3, `${sel}: ${ratio}:1, ${where}`);
        await page.setInputFiles(".sheet input[data-upload=restoreChosen]", notABackup);
        await page.waitForSelector(".sheet h2:text-is('Restore from backup')");
        await page.fill("#rs-pass", "screens password");
        await page.click(".sheet [type=submit]");
        await page.waitForSelector("#restore-err:text-is('This file is not a Dockwell backup.')");
        assert.deepEqual(await axeViolations(), [], `the restore dialog, ${where}`);
        await page.click(".sheet [data-act=restoreBack]");
        await page.waitForSelector(".sheet h2:text-is('Data and backup')");
        await page.setInputFiles(".sheet input[data-upload=restoreChosen]", backup);
        await page.waitForSelector(".sheet h2:text-is('Restore from backup')");
        await page.fill("#rs-pass", "screens password");
        await page.keyboard.press("Enter");
        await page.waitForSelector(".sheet h2:text-is('Replace your current cases?')");
        assert.deepEqual(await axeViolations(), [], `the replace dialog, ${where}`);
        // Escape declines, as "Keep current cases" does.
        await page.keyboard.press("Escape");
        await page.waitForSelector(".sheet", { state: "detached" });
      }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
    await show({ width: 1440, palette: "light" });
  }
  assert.deepEqual(page.errors, []);
});

// Every billing tab, each of the ledger's forms and the running timer's chip,
// in both palettes at every width: axe finds nothing, control lines show,
// and nothing but a table's own scroller goes sideways.
test("the billing tabs, their forms and the timer chip pass axe in both palettes at every width", async () => {
  await openCase("DW/2026/0001");
  await page.click("#top [data-act=mod][data-value=billing]");
  await page.click("#main [data-act=btab][data-value=case]");
  await page.waitForSelector("#main .ledger-head");
  await page.click("#main .toolbar [data-act=timer]");
  await page.waitForSelector("#top .timer-chip:not([hidden])");
  const noSideways = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  const tab = async (value) => {
    if (!(await page.isVisible("#main"))) await page.click("#list .case-row.current");
    await page.click(`#main [data-act=btab][data-value=${value}]`);
    await page.waitForSelector(`#main [data-act=btab][data-value=${value}][aria-selected=true]`);
  };
  const FORMS = [
    ["[data-act=entryForm][data-kind=time]", "time entry"],
    ["[data-act=entryForm][data-kind=disb]", "disbursement"],
    ["[data-act=invoiceForm]", "invoice"],
    ["[data-act=paymentForm]", "payment"],
    ["[data-act=arrangementForm]", "fee arrangement"],
  ];
  try {
    for (const palette of PALETTES)
      for (const width of WIDTHS) {
        await show({ width, palette });
        const where = `${palette} at ${width}`;
        for (const value of ["case", "overview", "invoices", "payments", "statements", "settings"]) {
          await tab(value);
          assert.deepEqual(await axeViolations(), [], `${value}, ${where}`);
          for (const { sel, ratio } of await lineContrasts(CONTROLS)) assert.ok(ratio >= 3, `${value} ${sel}: ${ratio}:1, ${where}`);
          assert.ok(await noSideways(), `${value} stays in the window, ${where}`);
          assert.deepEqual(await selectsWithoutArrow("#main"), [], `${value}'s menus, ${where}`);
          assert.deepEqual(await smallTargets("#main"), [], `${value}'s targets, ${where}`);
        }
        await tab("case");
        for (const [control, name] of FORMS) {
          await page.click(`#main ${control}`);
          await page.waitForSelector("#modal-layer .sheet");
          assert.deepEqual(await axeViolations(), [], `the ${name} form, ${where}`);
          for (const { sel, ratio } of await lineContrasts(["#modal-layer input:not([type=checkbox])", "#modal-layer select"]))
            assert.ok(ratio >= 3, `${name} ${sel}: ${ratio}:1, ${where}`);
          assert.ok(await noSideways(), `the ${name} form stays in the window, ${where}`);
          assert.deepEqual(await selectsWithoutArrow("#modal-layer"), [], `the ${name} form's menus, ${where}`);
          await page.keyboard.press("Escape");
          await page.waitForSelector("#modal-layer .sheet", { state: "detached" });
        }
      }
  } finally {
    await show({ width: 1440, palette: "light" });
    await page.click("#top .tc-stop");
    await page.waitForSelector("#modal-layer .sheet");
    await page.click("#modal-layer [data-act=closeDialog]");
    await page.click("#top [data-act=mod][data-value=tracker]");
  }
  assert.deepEqual(page.errors, []);
});

// The words of `scope` (at most 30 letters, so any that fits its box; a
// hyphen may end a line) that run over two lines: a word broken inside; and
// the references, dates and amounts (kept whole by their class) that do.
const brokenWords = (scope) =>
  page.$$eval(scope, (roots) => {
    const broken = [];
    const lines = (range) => new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
    for (const root of roots) {
      for (const whole of root.querySelectorAll(".fd-nw, .fd-num, .fd-label, .mono, .num, .date")) {
        if (!whole.getClientRects().length || whole.textContent.length > 30) continue;
        const range = document.createRange();
        range.selectNodeContents(whole);
        if (lines(range) > 1) broken.push(whole.textContent);
      }
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.parentElement.getClientRects().length) continue;
        for (const m of node.textContent.matchAll(/[^\s-]+-?/g)) {
          if (m[0].length > 30) continue;
          const range = document.createRange();
          range.setStart(node, m.index);
          range.setEnd(node, m.index + m[0].length);
          if (lines(range) > 1) broken.push(m[0]);
        }
      }
    }
    return broken;
  });

test("no word that fits its box is broken: billing, the documents, the printed invoice, receipt and statement", async () => {
  await openCase("DW/2026/0001");
  await page.click("#top [data-act=mod][data-value=billing]");
  const tab = async (value) => {
    if (!(await page.isVisible("#main"))) await page.click("#list .case-row.current");
    await page.click(`#main [data-act=btab][data-value=${value}]`);
    await page.waitForSelector(`#main [data-act=btab][data-value=${value}][aria-selected=true]`);
  };
  const printed = async (what) => {
    await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
    const words = await brokenWords("#doc-pages .pg-body");
    await page.click("#doc-close");
    await page.waitForSelector("#docRoot", { state: "hidden" });
    return words;
  };
  try {
    for (const width of WIDTHS) {
      await show({ width, palette: "light" });
      for (const value of ["case", "overview", "invoices", "payments", "statements"]) {
        await tab(value);
        assert.deepEqual(await brokenWords("#app"), [], `${value} at ${width}`);
      }
      await tab("invoices");
      await page.click("#main .btable tbody tr:first-child [data-act=viewInvoice]");
      assert.deepEqual(await printed("invoice"), [], `the invoice at ${width}`);
      await tab("payments");
      await page.click("#main .btable tbody tr:first-child [data-act=viewReceipt]");
      assert.deepEqual(await printed("receipt"), [], `the receipt at ${width}`);
      await tab("statements");
      await page.click("#main .stmt-form [type=submit]");
      assert.deepEqual(await printed("statement"), [], `the statement at ${width}`);
    }
    // A receipt whose payment reference is 165 letters long: its labels keep
    // their width, the reference wraps, and it stays one sheet.
    await tab("case");
    await page.click("#main [data-act=paymentForm]");
    await page.waitForSelector("#pay-for");
    await page.selectOption("#pay-for", "deposit");
    await page.fill("#pay-amount", "1000");
    await page.fill("#pay-ref", "TRF" + "0418".repeat(40) + "XY");
    await page.click("#modal-layer [type=submit]");
    await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
    assert.equal(await page.$$eval("#doc-pages .page", (p) => p.length), 1);
    const labelWidths = await page.$$eval("#doc-pages .fd-label", (cells) => cells.map((c) => c.getBoundingClientRect().width));
    assert.ok(labelWidths.every((w) => w > 60), labelWidths.join(", "));
    assert.deepEqual(await printed("long receipt"), []);
  } finally {
    await show({ width: 1440, palette: "light" });
    await page.click("#top [data-act=mod][data-value=tracker]");
  }
  for (const width of WIDTHS) {
    await show({ width, palette: "light" });
    if (!(await page.isVisible("#main"))) await page.click("#list .case-row.current");
    await page.click("#main [data-act=view][data-value=docs]");
    await page.waitForSelector("#main .docs-table");
    assert.deepEqual(await brokenWords("#app"), [], `the Documents view at ${width}`);
    // A name starts level with its type and date, its kind tag beside it.
    const [tag, name, type] = await page.$eval("#main .docs-table tbody td", (td) => {
      const range = document.createRange();
      range.selectNodeContents(td.querySelector(".doc-file"));
      return [td.querySelector(".badge").getBoundingClientRect().top, [...range.getClientRects()].at(-1).top,
        td.nextElementSibling.getBoundingClientRect().top];
    });
    assert.ok(Math.abs(name - tag) < 8, `the name beside its tag at ${width}: ${tag} ${name}`);
    if (width > 760) assert.ok(Math.abs(name - type) < 14, `the name level with its type at ${width}: ${name} ${type}`);
    // The diary's heading on one line.
    if (await page.isVisible("#list .diary-head"))
      assert.equal(await page.$eval("#list .diary-head .label", (el) => el.getClientRects().length), 1);
    await page.click("#main [data-act=view][data-value=check]");
  }
  // Stacked as cards at 420 px: each value in the same column, the tab
  // letter's among them.
  await page.setViewportSize({ width: 420, height: 900 });
  await page.click("#main [data-act=view][data-value=docs]");
  await page.waitForSelector("#main .docs-table tbody tr");
  const lefts = await page.$eval("#main .docs-table tbody tr", (tr) =>
    [...tr.querySelectorAll("td:not(:first-child):not(:last-child)")].map((td) => {
      const range = document.createRange();
      range.selectNodeContents(td);
      return Math.round([...range.getClientRects()].at(-1).left);
    }));
  assert.ok(lefts.every((x) => Math.abs(x - lefts[0]) < 4), `type, tab and date at ${lefts.join(", ")}`);
  await page.click("#main [data-act=view][data-value=check]");
  await show({ width: 1440, palette: "light" });
});

// Every amount in a tile whole, at the widths where they were cut.
test("the billing tiles show every amount whole at every width", async () => {
  await openCase("DW/2026/0001");
  await page.click("#top [data-act=mod][data-value=billing]");
  const cut = () => page.$$eval(".tile-amt", (list) => list.filter((el) => {
    const tile = el.parentElement.getBoundingClientRect();
    const r = el.getBoundingClientRect();
    return el.scrollWidth > el.clientWidth + 1 || r.right > tile.right || r.left < tile.left;
  }).map((el) => el.textContent));
  try {
    for (const width of [1440, 1100, 1024, 760, 700]) {
      await show({ width, palette: "light" });
      for (const value of ["overview", "case"]) {
        if (!(await page.isVisible("#main"))) await page.click("#list .case-row.current");
        await page.click(`#main [data-act=btab][data-value=${value}]`);
        await page.waitForSelector(`#main [data-act=btab][data-value=${value}][aria-selected=true]`);
        assert.ok((await page.$$(".tile-amt")).length > 0, `${value} has tiles`);
        assert.deepEqual(await cut(), [], `${value} at ${width}`);
      }
      await page.click("#main [data-act=invoiceForm]");
      await page.waitForSelector("#modal-layer .sheet .tile-amt");
      assert.deepEqual(await cut(), [], `the invoice form at ${width}`);
      await page.keyboard.press("Escape");
      await page.waitForSelector("#modal-layer .sheet", { state: "detached" });
    }
  } finally {
    await show({ width: 1440, palette: "light" });
    await page.click("#top [data-act=mod][data-value=tracker]");
  }
});

// The Templates tab and the draft editor, for a case whose name, client and
// suit number are long unbroken words: axe finds nothing; another side's
// dimmed cards still read at 4.5:1 and their lines at 3:1; the long words
// wrap inside their card and inside the page.
test("the Templates tab and the draft editor pass axe in both palettes at every width", async () => {
  await openCase("DW/2026/0006");
  await page.click("#main [role=tab][data-value=tpl]");
  await page.waitForSelector("#main .tpl-panel");
  const noSideways = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  // The text, border and background of each dimmed card as the eye sees
  // them: each blended with what is behind it by the opacity it is shown at.
  const dimmedContrasts = async () => {
    await withColourTools();
    return page.evaluate(() => {
      const { rgb, ratio, behind, blend } = window.colour;
      const out = [];
      for (const card of document.querySelectorAll(".tpl-card.other")) {
        const style = getComputedStyle(card);
        const alpha = Number(style.opacity);
        const under = behind(card.parentElement);
        const bg = blend(rgb(style.backgroundColor), under, alpha);
        out.push({ text: "the card's border", ratio: ratio(blend(rgb(style.borderTopColor), under, alpha), under), least: 3 });
        for (const el of [card, ...card.querySelectorAll("*")]) {
          if (![...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
          let seen = alpha;
          for (let e = el; e !== card; e = e.parentElement) seen *= Number(getComputedStyle(e).opacity);
          const ink = blend(rgb(getComputedStyle(el).color), bg, seen);
          out.push({ text: el.textContent.trim().slice(0, 30), ratio: ratio(ink, bg), least: 4.5 });
        }
      }
      return out;
    });
  };
  try {
    for (const palette of PALETTES)
      for (const width of WIDTHS) {
        await show({ width, palette });
        const where = `${palette} at ${width}`;
        if (!(await page.isVisible("#main"))) await page.click("#list .case-row.current");
        await page.waitForSelector("#main .tpl-card.other");
        assert.deepEqual(await axeViolations(), [], `the Templates tab, ${where}`);
        const dimmed = await dimmedContrasts();
        assert.ok(dimmed.length > 0);
        for (const { text, ratio, least } of dimmed) assert.ok(ratio >= least, `dimmed "${text}": ${ratio}:1, ${where}`);
        for (const { sel, ratio } of await lineContrasts(["#main .tpl-card:not(.other)"]))
          assert.ok(ratio >= 3, `${sel}: ${ratio}:1, ${where}`);
        assert.ok(await noSideways(), `the Templates tab stays in the window, ${where}`);
        await picture(`templates-${palette}-${width}`);

        await page.click("#main .tpl-card[data-id=soc]");
        await page.waitForSelector("#draft-body");
        assert.deepEqual(await axeViolations(), [], `the draft editor, ${where}`);
        for (const { sel, ratio } of await lineContrasts([".draft-layer .btn:not(.primary)"]))
          assert.ok(ratio >= 3, `${sel}: ${ratio}:1, ${where}`);
        assert.ok(await noSideways(), `the editor stays in the window, ${where}`);
        const body = await page.$eval("#draft-body", (b) => ({ text: b.textContent, wide: b.scrollWidth, room: b.clientWidth }));
        assert.ok(body.text.toUpperCase().includes("HARBOURVIEW".repeat(9)), "the party's long name is drafted in");
        assert.ok(body.wide <= body.room, `long words wrap inside the page, ${where}: ${body.wide} > ${body.room}`);
        await picture(`draft-${palette}-${width}`);
        if (width === 1440 && palette === "light") {
          // Previewed, the long words break inside the page rather than run
          // off the paper, where they would be cut.
          await page.click(".draft-layer button:has-text('Preview and print')");
          await page.waitForSelector("#docRoot:not([hidden]) #doc-pages .page");
          const cut = await page.$$eval("#doc-pages .pg-body", (bodies) =>
            bodies.filter((b) => b.scrollWidth > b.clientWidth).length);
          assert.equal(cut, 0, "no page of the preview is wider than its paper");
          await page.click("#doc-back");
          await page.waitForSelector("#draft-body");
        }
        await page.click(".draft-layer [data-act=closeDraft]");
        await page.waitForSelector("#draft-root:empty", { state: "attached" });
      }
  } finally {
    await show({ width: 1440, palette: "light" });
  }
  assert.deepEqual(page.errors, []);
});
