// Backing up and restoring as a user does, in Chromium against `dockwell
// serve`: the reminder band, the password rules, a backup downloaded and
// opened with Node's Web Crypto, the practice changed and restored with
// every document byte as it was, and a backup made with Web Crypto by the
// same recipe restored by Dockwell.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { webcrypto } from "node:crypto";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn, compileBundle } from "./harness.mjs";

const { subtle } = webcrypto;
const PASSWORD = "Kola's backup ñ 2026";
let dw, browser, page, scratch;

const today = () => new Date().toLocaleDateString("en-CA"); // YYYY-MM-DD, local
const toast = (text) => page.waitForSelector(`.toast:text-is("${text}")`);
const documentsOnDisk = () => {
  const dir = join(dw.dataDir, "documents");
  return Object.fromEntries(
    readdirSync(dir)
      .filter((f) => f.endsWith(".bin"))
      .map((f) => [f.slice(0, -4), readFileSync(join(dir, f)).toString("base64")]),
  );
};
const caseNames = () => page.$$eval("#list .case-row .cr-name", (rows) => rows.map((r) => r.textContent));

async function keyOf(password, salt) {
  const material = await subtle.importKey("raw", new TextEncoder().encode(password), "PBKDF2", false, ["deriveKey"]);
  return subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt, iterations: 250000 },
    material,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt", "decrypt"],
  );
}

// The payload of a backup file, decrypted with Web Crypto.
async function decrypt(text, password) {
  const file = JSON.parse(text);
  const bytes = (b64) => Buffer.from(b64, "base64");
  const key = await keyOf(password, bytes(file.salt));
  const plain = await subtle.decrypt({ name: "AES-GCM", iv: bytes(file.iv) }, key, bytes(file.data));
  return { file, payload: JSON.parse(new TextDecoder().decode(plain)) };
}

// A backup file made with Web Crypto alone, as another program would.
async function encrypt(payload, password, cases) {
  const salt = webcrypto.getRandomValues(new Uint8Array(16));
  const iv = webcrypto.getRandomValues(new Uint8Array(12));
  const key = await keyOf(password, salt);
  const data = await subtle.encrypt({ name: "AES-GCM", iv }, key, new TextEncoder().encode(JSON.stringify(payload)));
  const b64 = (b) => Buffer.from(b).toString("base64");
  return JSON.stringify({
    format: "dockwell-backup",
    version: 1,
    created: new Date(Date.UTC(2026, 2, 2, 9, 15, 27, 481)).toISOString(),
    cases,
    salt: b64(salt),
    iv: b64(iv),
    data: b64(data),
  });
}

async function openDataPanel() {
  await page.click("#top [data-act=dataPanel]");
  await page.waitForSelector(".sheet h2:text-is('Data and backup')");
}

async function makeBackup() {
  await openDataPanel();
  await page.fill("#bk-pass", PASSWORD);
  await page.fill("#bk-confirm", PASSWORD);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(".sheet [type=submit]")]);
  const path = join(scratch, download.suggestedFilename());
  await download.saveAs(path);
  return { name: download.suggestedFilename(), text: readFileSync(path, "utf8"), path };
}

async function restore(path, password) {
  await openDataPanel();
  await page.setInputFiles(".sheet input[type=file][data-upload=restoreChosen]", path);
  await page.waitForSelector(".sheet h2:text-is('Restore from backup')");
  await page.fill("#rs-pass", password);
  await page.click(".sheet [type=submit]");
}

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "dw-e2e-backup-"));
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
  // A filed document, a PDF as Chromium prints it (binary streams and all).
  const maker = await browser.context.newPage();
  await maker.setContent("<h2>IN THE HIGH COURT OF LAGOS STATE</h2><p>EXHIBIT A: a letter of 5 October 2026.</p>");
  const pdf = await maker.pdf({ format: "A4" });
  await maker.close();
  await page.setInputFiles(".ws-actions input[type=file]", [{ name: "exhibit.pdf", mimeType: "application/pdf", buffer: pdf }]);
  await page.waitForSelector("form.review");
  await page.keyboard.press("Escape");
  await page.waitForSelector(".sheet", { state: "detached" });
});

after(async () => {
  await browser?.close();
  await dw?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

test("the band asks for a first backup, and the password rules are told", async () => {
  assert.match(await page.textContent("#backup-band"), /You have not backed up your cases yet\./);
  await openDataPanel();
  assert.match(await page.textContent(".sheet"), /Last backup: never\./);
  for (const [password, confirm, error] of [
    ["short", "short", "Use a password of at least 8 characters."],
    ["long enough", "long enougH", "The two passwords do not match."],
  ]) {
    await page.fill("#bk-pass", password);
    await page.fill("#bk-confirm", confirm);
    await page.click(".sheet [type=submit]");
    await page.waitForSelector(`#backup-err:text-is("${error}")`);
  }
  assert.equal(await page.inputValue("#bk-pass"), "long enough"); // the dialog keeps what was typed
  await page.keyboard.press("Escape");
  await page.waitForSelector(".sheet", { state: "detached" });
  assert.deepEqual(page.errors, []);
});

test("a backup made, changed away from, and restored brings every byte back", async () => {
  const before = { names: await caseNames(), documents: documentsOnDisk() };
  assert.ok(Object.keys(before.documents).length >= 1);
  const backup = await makeBackup();
  assert.equal(backup.name, `dockwell-backup-${today()}.dwbackup`);
  await toast(`Saved ${backup.name}`);
  await page.waitForSelector(".sheet", { state: "detached" });
  assert.equal((await page.textContent("#backup-band")).trim(), "");

  // What Dockwell wrote, opened by Web Crypto.
  const { file, payload } = await decrypt(backup.text, PASSWORD);
  assert.deepEqual(Object.keys(file), ["format", "version", "created", "cases", "salt", "iv", "data"]);
  assert.equal(file.cases, before.names.length);
  assert.equal(payload.data.cases.length, before.names.length);
  assert.deepEqual(payload.files, before.documents);

  // The practice changes: the open case is deleted with its documents.
  await page.click("#main [data-act=view][data-value=check]");
  await page.click("#main [data-act=confirmDelete]");
  await page.click(".sheet [data-act=deleteCase]");
  await toast("Case deleted");
  assert.equal((await caseNames()).length, before.names.length - 1);

  await restore(backup.path, PASSWORD + " ");
  await page.waitForSelector(`#restore-err:text-is("That password does not open this backup. Check it and try again.")`);
  await page.fill("#rs-pass", PASSWORD);
  await page.click(".sheet [type=submit]");
  await page.waitForSelector(".sheet h2:text-is('Replace your current cases?')");
  assert.match(await page.textContent(".sheet p"),
    new RegExp(`has ${before.names.length} cases\\. They will replace the ${before.names.length - 1} cases on this computer\\.`));
  const kept = (await page.textContent(".sheet p")).match(/replaced-[0-9-]+/)[0];
  await page.click(".sheet [data-act=restoreReplace]");
  await toast(`Restored ${before.names.length} cases from the backup`);
  assert.deepEqual(await caseNames(), before.names);
  assert.deepEqual(documentsOnDisk(), before.documents);
  // The practice it replaced is kept aside.
  const keptPractice = JSON.parse(readFileSync(join(dw.dataDir, kept, "cases.json"), "utf8"));
  assert.equal(keptPractice.cases.length, before.names.length - 1);
  assert.deepEqual(page.errors, []);
});

test("a file that is not a backup is told so, and a Web Crypto backup restores", async () => {
  const calendar = join(scratch, "diary.json");
  writeFileSync(calendar, JSON.stringify({ cases: [] }));
  await restore(calendar, PASSWORD);
  await page.waitForSelector(`#restore-err:text-is("This file is not a Dockwell backup.")`);
  await page.click(".sheet [data-act=restoreBack]");
  await page.waitForSelector(".sheet h2:text-is('Data and backup')");
  await page.keyboard.press("Escape");

  const { payload } = await decrypt((await makeBackup()).text, PASSWORD);
  await toast(`Saved dockwell-backup-${today()}.dwbackup`);
  payload.data.cases[0].name = "Made elsewhere <b>&</b> restored";
  const [id] = Object.keys(payload.files);
  const bytes = Buffer.from("bytes that only the other program wrote \u0000\u00ff", "latin1");
  payload.files[id] = bytes.toString("base64");
  const path = join(scratch, "elsewhere.dwbackup");
  writeFileSync(path, await encrypt(payload, "another password", payload.data.cases.length));

  await restore(path, "another password");
  await page.waitForSelector(".sheet h2:text-is('Replace your current cases?')");
  assert.match(await page.textContent(".sheet p"), /The backup from 2 Mar 2026, \d\d:15 has/);
  await page.click(".sheet [data-act=restoreReplace]");
  await toast(`Restored ${payload.data.cases.length} cases from the backup`);
  // An earlier restore's notice of the same count may still show: the list
  // itself says when this one has been drawn.
  await page.waitForFunction((name) =>
    [...document.querySelectorAll("#list .case-row .cr-name")].some((r) => r.textContent === name),
    "Made elsewhere <b>&</b> restored");
  assert.ok((await caseNames()).includes("Made elsewhere <b>&</b> restored"));
  assert.deepEqual(readFileSync(join(dw.dataDir, "documents", `${id}.bin`)), bytes);
  assert.deepEqual(page.errors, []);
});

test("a backup's markup is cleaned wherever it is shown: no handler, form, link or refresh reaches the page", async () => {
  const { payload } = await decrypt((await makeBackup()).text, PASSWORD);
  await toast(`Saved dockwell-backup-${today()}.dwbackup`);
  const target = payload.data.cases[0];
  target.name = "Hostile v. Markup";
  const start = page.url();
  target.docs.push({
    id: "7d3c1b2a-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
    name: "Letter of demand",
    kind: "html",
    type: "Letter",
    section: "B",
    date: "",
    include: true,
    added: 1772452800000,
    html:
      "<p>Kept text</p>" +
      "<img src=x onerror=\"window.__pwned='img'\">" +
      "<svg onload=\"window.__pwned='svg'\"><circle r=1 /></svg>" +
      "<form action=\"https://attacker.example/\"><input name=q><button>Go</button></form>" +
      "<a href=\"javascript:window.__pwned='link'\">Click</a>" +
      "<meta http-equiv=\"refresh\" content=\"0;url=https://attacker.example/\">" +
      "<base href=\"https://attacker.example/\"><link rel=stylesheet href=\"https://attacker.example/a.css\">" +
      "<object data=\"https://attacker.example/x\"></object><embed src=\"https://attacker.example/y\">" +
      "<iframe src=\"https://attacker.example/\"></iframe><script>window.__pwned='script'</script>",
  });
  const path = join(scratch, "hostile.dwbackup");
  writeFileSync(path, await encrypt(payload, "another password", payload.data.cases.length));
  await restore(path, "another password");
  await page.waitForSelector(".sheet h2:text-is('Replace your current cases?')");
  await page.click(".sheet [data-act=restoreReplace]");
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#list .case-row .cr-name")].some((r) => r.textContent === "Hostile v. Markup"));

  await page.click(`#top [data-value="bundle"]`);
  await page.click(`#list .case-row:has(.cr-name:text-is("Hostile v. Markup"))`);
  await page.waitForFunction(() => document.querySelector("#main h1")?.textContent === "Hostile v. Markup");
  assert.match(await compileBundle(page), /^Compiled \d+ documents? into/);
  const preview = await page.$eval("#bundle-pages", (pages) => ({
    kept: pages.textContent.includes("Kept text"),
    hostile: [
      ...pages.querySelectorAll("script, form, input, meta, base, link, object, embed, iframe, svg, [onerror], [onload]"),
    ].map((e) => e.outerHTML),
    links: [...pages.querySelectorAll("a[href]")].map((a) => a.getAttribute("href")),
  }));
  assert.equal(preview.kept, true);
  assert.deepEqual(preview.hostile, []);
  assert.ok(preview.links.every((href) => !/^\s*javascript:/i.test(href)), preview.links.join(" "));
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.equal(page.url(), start);
  assert.deepEqual(page.errors, []);
});
