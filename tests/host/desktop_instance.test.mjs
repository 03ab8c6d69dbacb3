// Opening Dockwell again while its window is open, as the applications menu
// opens it (no --data-dir: the default data folder), brings that window to
// the front: the second start hands over through the session bus and exits,
// with no second window and no "already open" dialog. A window on a folder
// of its own (--data-dir) opens beside it, and once the first window has
// closed the next start opens a window again.
//
// Runs itself again under Xvfb, with a session bus of its own and a home
// folder of its own (so the default data folder is a temporary one). Exits
// with 77 (skipped) when Xvfb, xdotool or dbus-daemon is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin } from "../../e2e/harness.mjs";
import { onPath, underXvfb, until, setLogin } from "../../e2e/desktop_harness.mjs";

await underXvfb(import.meta.url, {
  what: "desktop single window test",
  tools: ["Xvfb", "xdotool", "dbus-daemon"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_INSTANCE_XVFB",
});

const xdotool = (...args) => execFileSync("xdotool", args).toString().trim();
// Every X window of Dockwell's (its windows and dialogs), by WM_CLASS.
const dockwellWindows = () => {
  try {
    return xdotool("search", "--classname", "com.tessavant.dockwell").split("\n");
  } catch {
    return []; // xdotool exits 1 when it finds none
  }
};

let bus, home, env;

before(async () => {
  home = mkdtempSync(join(tmpdir(), "dw-instance-home-"));
  // Its log (the accessibility bus started for GTK) says nothing a test needs.
  bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const address = await new Promise((resolve, reject) => {
    let said = "";
    bus.stdout.on("data", (chunk) => {
      said += chunk;
      if (said.includes("\n")) resolve(said.trim());
    });
    bus.on("exit", (code) => reject(new Error(`dbus-daemon stopped before it gave its address (${code})`)));
  });
  env = {
    ...process.env,
    DBUS_SESSION_BUS_ADDRESS: address,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DOCUMENTS_DIR: join(home, "Documents"),
  };
  setLogin(bin, join(home, ".config", "dockwell"));
});

after(() => {
  bus?.kill();
  rmSync(home, { recursive: true, force: true });
});

// Starts `bin` with `args`; its exit, with what it wrote. One that has not
// ended after 30 s is stopped (a second window left waiting on a dialog).
function start(args = [], extra = {}) {
  const child = spawn(bin, args, { stdio: ["ignore", "pipe", "pipe"], env: { ...env, ...extra }, timeout: 30000, killSignal: "SIGKILL" });
  let stdout = "";
  let stderr = "";
  child.stdout.on("data", (d) => (stdout += d));
  child.stderr.on("data", (d) => (stderr += d));
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve({ code, stdout, stderr })));
  return { child, exited };
}

// The window that has the X input focus is Dockwell's.
const focusedIsDockwell = () => dockwellWindows().includes(xdotool("getwindowfocus", "-f"));

test("a second start on the default folder brings the open window to the front and exits", async () => {
  const first = start();
  await until("the first window", async () => dockwellWindows().length > 0);
  await until("the first window's data folder", async () =>
    existsSync(join(home, "Documents", "Dockwell", "cases.json")),
  );
  const windows = dockwellWindows();
  // Something else has the focus: the screen itself.
  const root = xdotool("search", "--maxdepth", "0", "--name", "");
  xdotool("windowfocus", "--sync", root);
  assert.ok(!focusedIsDockwell(), "the focus is away from Dockwell before the second start");

  const second = await start().exited;
  assert.equal(second.code, 0, `the second start exits cleanly: ${second.stderr}`);
  assert.equal(second.stderr, "", "the second start says nothing");
  await until("the first window to take the focus", async () => focusedIsDockwell());
  assert.deepEqual(dockwellWindows(), windows, "no second window and no dialog");
  assert.equal(first.child.exitCode, null, "the first window is still open");

  // A window on a folder of its own is not the default folder's: it opens
  // (and, with the probe set, closes once it has painted the sign-in).
  const other = mkdtempSync(join(home, "other-"));
  const beside = await start(["--data-dir", other], { DOCKWELL_READY_PROBE: "#signin-user" }).exited;
  assert.equal(beside.code, 0, beside.stderr);
  assert.match(beside.stdout, /^ready-at-us \d+$/m, "the window on another folder showed its sign-in");

  first.child.kill("SIGTERM");
  assert.equal((await first.exited).code, 0);
  // The first window gave up its name: the next start is a window again.
  const next = await start([], { DOCKWELL_READY_PROBE: "#signin-user" }).exited;
  assert.equal(next.code, 0, next.stderr);
  assert.match(next.stdout, /^ready-at-us \d+$/m, "the next start opened its own window");
});
