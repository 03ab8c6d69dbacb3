// The installed package, run as a user runs it: by its name on the PATH,
// with the default folders of the home folder scripts/check-package made
// (whose sign-in and practice an older version of the package set up). It
// prints the package's version, reads a file with `inspect`, signs in to
// `dockwell serve`, and opens the window with the menu entry's command,
// whose picture of the sample case is the screenshot of the AppStream
// metadata.
//
// Needs DOCKWELL_VERSION (the package's) and DOCKWELL_SCREENSHOT (where the
// picture goes). Runs itself again under Xvfb.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { USER, PASSWORD } from "../../e2e/harness.mjs";
import { onPath, underXvfb, until, startWebDriver } from "../../e2e/desktop_harness.mjs";
import { signIn } from "../host/serve_session.mjs";

await underXvfb(import.meta.url, {
  what: "installed package test",
  tools: ["Xvfb", "WebKitWebDriver"].map((tool) => [tool, onPath(tool)]),
  flag: "DOCKWELL_PACKAGE_XVFB",
});

const root = dirname(dirname(dirname(fileURLToPath(import.meta.url))));
const entry = "/usr/share/applications/com.tessavant.dockwell.desktop";
let driver, wd;

before(async () => {
  ({ driver, wd } = await startWebDriver());
});

after(() => driver?.kill());

test("dockwell --version prints the package's version", () => {
  assert.equal(execFileSync("dockwell", ["--version"]).toString(), `dockwell ${process.env.DOCKWELL_VERSION}\n`);
});

test("dockwell inspect reads a case register", () => {
  const file = join(root, "e2e", "fixtures", "register.csv");
  const line = JSON.parse(execFileSync("dockwell", ["inspect", file]).toString());
  assert.equal(line.file, file);
  assert.equal(line.error, undefined);
  assert.equal(line.fields.suit, "LD/401/GCM/2026", "the reading rules found the register's suit number");
});

test("dockwell serve signs in with the settings the older version made", async () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  const serve = spawn("dockwell", ["serve"], { stdio: ["ignore", "pipe", "inherit"], env });
  const exited = new Promise((resolve) => serve.once("exit", (code) => resolve(code)));
  try {
    let said = "";
    serve.stdout.on("data", (chunk) => (said += chunk));
    const url = await until("the address", async () => said.split("\n").find((l) => l.startsWith("http://")));
    const { item } = await signIn({ url, origin: new URL(url).origin });
    assert.ok(item, "the signed-in page shows the sample practice's first case");
  } finally {
    serve.kill("SIGTERM");
  }
  assert.equal(await exited, 0);
});

test("the menu entry's command opens the window on the sample case", async () => {
  const exec = /^Exec=(.*)$/m.exec(readFileSync(entry, "utf8"))[1].split(" ");
  // The window to the painted sign-in, as the menu opens it.
  const shown = execFileSync(exec[0], exec.slice(1), { env: { ...process.env, DOCKWELL_READY_PROBE: "#signin-user" } });
  assert.match(shown.toString(), /^ready-at-us \d+$/m);

  // Then signed in through WebDriver, for its picture.
  const { sessionId } = await wd("POST", "/session", {
    capabilities: {
      alwaysMatch: { "webkitgtk:browserOptions": { binary: exec[0], args: [...exec.slice(1), "--automation"] } },
    },
  });
  const run = (script, args = []) => wd("POST", `/session/${sessionId}/execute/async`, { script, args });
  try {
    await until("the page", () => run("arguments[0](!!window.dockwell)"));
    await run(`const [user, password, done] = arguments;
      window.dockwell.rpc("signin", { user, password }).then(() => done(true));`, [USER, PASSWORD]);
    await until("the sample case, drawn", () =>
      run(`const done = arguments[0];
        document.fonts.ready.then(() => done(!!document.querySelector("#main [id^='chk-']")));`));
    const png = Buffer.from(await wd("GET", `/session/${sessionId}/screenshot`), "base64");
    // PNG's header holds the width and height at bytes 16 and 20.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1280, 820], "the window's size");
    writeFileSync(process.env.DOCKWELL_SCREENSHOT, png);
  } finally {
    await wd("DELETE", `/session/${sessionId}`).catch(() => {});
  }
});
