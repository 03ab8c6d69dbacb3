// The desktop window's Save As, answered as a user answers it: a backup is
// made in the real window under Xvfb (driven through WebKitWebDriver), and
// GTK's file chooser that opens is answered with xdotool: cancelled (nothing
// written, nothing said), saved to a folder outside the data folder, saved
// over an existing file (after GTK asks to replace it), and saved where
// nothing can be written (the failure notice with the reason).
//
// Runs itself again under xvfb-run. Exits with 77 (skipped) when xvfb-run,
// WebKitWebDriver or xdotool is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { bin, USER, PASSWORD } from "../../e2e/harness.mjs";

const onPath = (name) => (process.env.PATH || "").split(":").some((dir) => existsSync(join(dir, name)));
for (const tool of ["xvfb-run", "WebKitWebDriver", "xdotool"]) {
  if (!onPath(tool)) {
    console.log(`SKIP desktop Save As test: ${tool} is not installed`);
    process.exit(77);
  }
}
if (!process.env.DOCKWELL_SAVE_XVFB) {
  const child = spawnSync(
    "xvfb-run",
    ["-a", "-s", "-screen 0 1280x1024x24", process.execPath, fileURLToPath(import.meta.url)],
    { stdio: "inherit", env: { ...process.env, DOCKWELL_SAVE_XVFB: "1", GSETTINGS_BACKEND: "memory" } },
  );
  process.exit(child.status ?? 1);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(what, probe, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

let driver, base, session, configDir, dataDir, outside;

async function wd(method, path, body) {
  const res = await fetch(base + path, {
    method,
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await res.json();
  if (!res.ok) throw new Error(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
  return json.value;
}
const run = (script, args = []) => wd("POST", `/session/${session}/execute/async`, { script, args });
const toasts = () => run(`arguments[0](document.querySelector("#toasts").textContent)`);
const xdotool = (...args) => execFileSync("xdotool", args).toString().trim();

// Makes a backup in the window and waits for GTK's Save As dialog: its window.
async function backUpAndAsk() {
  await run(`const [password, done] = arguments;
    window.dockwell.rpc("makeBackup", { password, confirm: password }).then(() => done(true));`, [
    "a long backup password",
  ]);
  const dialog = await until("the Save As dialog", async () => xdotool("search", "--name", "^Save As$"), 60000);
  xdotool("windowfocus", "--sync", dialog.split("\n")[0]);
  return dialog;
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
  execFileSync(bin, ["--config-dir", configDir, "set-login", "--user", USER, "--password-stdin"], {
    input: PASSWORD + "\n",
    stdio: ["pipe", "ignore", "inherit"],
  });
  const port = await new Promise((resolve) => {
    const s = createServer().listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
  base = `http://127.0.0.1:${port}`;
  driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "inherit"] });
  await until("WebKitWebDriver", async () => (await wd("GET", "/status")).ready);
  ({ sessionId: session } = await wd("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": {
          binary: bin,
          args: ["--automation", "--data-dir", dataDir, "--config-dir", configDir],
        },
      },
    },
  }));
  await until("the page", () => run("arguments[0](!!window.dockwell)"));
  await run(`const [user, password, done] = arguments;
    window.dockwell.rpc("signin", { user, password }).then(() => done(true));`, [USER, PASSWORD]);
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
