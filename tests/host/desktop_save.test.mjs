// The desktop window's Save As, answered as a user answers it: a backup is
// made in the real window under Xvfb (driven through WebKitWebDriver), and
// GTK's file chooser that opens is answered with xdotool: cancelled (nothing
// written, nothing said), saved to a folder outside the data folder, saved
// over an existing file (after GTK asks to replace it), and saved where
// nothing can be written (the failure notice with the reason).
//
// Runs itself again under Xvfb. Exits with 77 (skipped) when Xvfb,
// WebKitWebDriver or xdotool is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin } from "../../e2e/harness.mjs";
import { onPath, underXvfb, sleep, until, setLogin, startWebDriver, signedInWindow } from "../../e2e/desktop_harness.mjs";

await underXvfb(import.meta.url, {
  what: "desktop Save As test",
  tools: ["Xvfb", "WebKitWebDriver", "xdotool"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_SAVE_XVFB",
});

let driver, wd, session, run, configDir, dataDir, outside;

const toasts = () => run(`arguments[0](document.querySelector("#toasts").textContent)`);
const xdotool = (...args) => execFileSync("xdotool", args).toString().trim();

// Makes a backup in the window and waits for GTK's Save As dialog: its window.
async function backUpAndAsk() {
  await run(`const [password, done] = arguments;
    window.dockwell.rpc("makeBackup", { password, confirm: password }).then(() => done(true));`, [
    "a long backup password",
  ]);
  // The dialog's window is found once it is shown, and focused once it takes
  // the focus: a window not yet mapped refuses it (BadMatch).
  return until("the Save As dialog", async () => {
    const dialog = xdotool("search", "--onlyvisible", "--name", "^Save As$").split("\n")[0];
    xdotool("windowfocus", "--sync", dialog);
    return dialog;
  }, 60000);
}
async function answer(path) {
  await backUpAndAsk();
  xdotool("key", "--clearmodifiers", "ctrl+a");
  xdotool("type", "--delay", "5", path);
  xdotool("key", "Return");
}
const lastBackup = () => JSON.parse(readFileSync(join(dataDir, "cases.json"), "utf8")).lastBackup;
const today = () => new Date().toLocaleDateString("en-CA");

before(async () => {
  configDir = mkdtempSync(join(tmpdir(), "dw-save-config-"));
  dataDir = mkdtempSync(join(tmpdir(), "dw-save-data-"));
  outside = mkdtempSync(join(tmpdir(), "dw-save-elsewhere-"));
  setLogin(bin, configDir);
  ({ driver, wd } = await startWebDriver());
  ({ session, run } = await signedInWindow(wd, bin, dataDir, configDir));
});

after(async () => {
  if (session) await wd("DELETE", `/session/${session}`).catch(() => {});
  driver?.kill();
  for (const dir of [configDir, dataDir, outside]) rmSync(dir, { recursive: true, force: true });
});

test("cancelling the Save As writes nothing and says nothing", async () => {
  await backUpAndAsk();
  xdotool("key", "Escape");
  await until("the dialog to close", async () => {
    try {
      xdotool("search", "--name", "^Save As$");
      return false;
    } catch {
      return true;
    }
  });
  await sleep(1000);
  assert.doesNotMatch(await toasts(), /Saved|could not be saved/);
  assert.equal(lastBackup(), undefined);
});

test("a backup saved outside the data folder, then over the same file", async () => {
  const name = `dockwell-backup-${today()}.dwbackup`;
  const path = join(outside, "kept elsewhere.dwbackup");
  await answer(path);
  await until("the notice", async () => (await toasts()).includes(`Saved ${name}`));
  const first = JSON.parse(readFileSync(path, "utf8"));
  assert.equal(first.format, "dockwell-backup");
  // The practice is written a moment after the change that the notice follows.
  await until("lastBackup saved", async () => lastBackup() > 0);

  await answer(path);
  // GTK asks before replacing a file; its default answer replaces it.
  await sleep(1000);
  xdotool("key", "Return");
  await until("the file replaced", async () => JSON.parse(readFileSync(path, "utf8")).salt !== first.salt);
  assert.equal(existsSync(path + ".saving"), false);
});

test("a folder that cannot be written gives the failure notice with its reason", async () => {
  let folder = "/proc"; // root writes anywhere else
  if (process.getuid() !== 0) {
    folder = join(outside, "read-only");
    mkdirSync(folder);
    chmodSync(folder, 0o555);
  }
  await answer(join(folder, "backup.dwbackup"));
  const notice = await until("the notice", async () => {
    const text = await toasts();
    return text.includes("The file could not be saved.") && text;
  });
  assert.match(notice, /The file could not be saved\. backup\.dwbackup\.saving: \S/);
});
