// The desktop window as the desktop sees it, under Xvfb: it is named by the
// application's identifier, paints nothing light before the dark sign-in,
// writes a change made just before SIGINT, SIGTERM or SIGHUP before it
// exits, and shows and reads dates day first whatever the locale. Changes
// are made through WebKitWebDriver, as the page makes them.
//
// Runs itself again under Xvfb (with a black root window, so anything
// light on screen is the window's). Exits with 77 (skipped) when Xvfb,
// WebKitWebDriver, xdotool, xprop or python3-gi is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin } from "../../e2e/harness.mjs";
import { onPath, underXvfb, sleep, until, setLogin, startWebDriver, windowPid, signedInWindow } from "../../e2e/desktop_harness.mjs";

const python = "/usr/bin/python3";
const gdk = () => spawnSync(python, ["-c", "import gi; gi.require_version('Gdk', '3.0')"]).status === 0;

await underXvfb(import.meta.url, {
  what: "desktop window test",
  tools: [
    ["Xvfb (Debian package xvfb)", onPath("Xvfb")],
    ["WebKitWebDriver (webkit2gtk-driver)", onPath("WebKitWebDriver")],
    ["xdotool", onPath("xdotool")],
    ["xprop (x11-utils)", onPath("xprop")],
    ["python3-gi (python3-gi, gir1.2-gtk-3.0)", gdk()],
  ],
  flag: "DOCKWELL_WINDOW_XVFB",
  // A black root window, so anything light on screen is the window's.
  screen: "-screen 0 1280x1024x24 -br",
});

let configDir, driver, wd;
const dataDirs = [];
const newDataDir = () => {
  const dir = mkdtempSync(join(tmpdir(), "dw-window-data-"));
  dataDirs.push(dir);
  return dir;
};

before(async () => {
  configDir = mkdtempSync(join(tmpdir(), "dw-window-config-"));
  setLogin(bin, configDir);
  ({ driver, wd } = await startWebDriver());
});

after(() => {
  driver?.kill();
  for (const dir of [configDir, ...dataDirs]) rmSync(dir, { recursive: true, force: true });
});

// The window shown until it paints the sign-in, sampled at its left edge;
// the brightest colour channel seen.
const BRIGHTEST = `
import sys, time, gi
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk
root = Gdk.get_default_root_window()
brightest = 0
end = time.time() + float(sys.argv[1])
while time.time() < end:
    pixel = Gdk.pixbuf_get_from_window(root, 8, 512, 1, 1).get_pixels()
    brightest = max(brightest, *pixel[:3])
print(brightest)
`;

test("the window is named by the application's identifier and paints nothing light first", async () => {
  const watcher = spawn(python, ["-c", BRIGHTEST, "4"], { stdio: ["ignore", "pipe", "inherit"] });
  let brightest = "";
  watcher.stdout.on("data", (d) => (brightest += d));
  const watched = new Promise((r) => watcher.once("exit", r));
  await sleep(300);
  const dataDir = newDataDir();
  // With the probe set, the window closes once it has painted the sign-in.
  const window = spawn(bin, ["--data-dir", dataDir, "--config-dir", configDir], {
    stdio: ["ignore", "pipe", "inherit"],
    env: { ...process.env, DOCKWELL_READY_PROBE: "#signin-user" },
  });
  // The toplevel's class, which window managers read. GDK's hidden leader
  // window, also named "Dockwell", keeps the class GTK made from the
  // identifier.
  const classes = await until("the window", async () => {
    const named = execFileSync("xdotool", ["search", "--name", "^Dockwell$"]).toString().trim().split("\n");
    const found = named.map((id) => execFileSync("xprop", ["-id", id, "WM_CLASS"]).toString());
    return found.length > 1 && found;
  });
  assert.ok(
    classes.some((c) => c.includes('= "com.tessavant.dockwell", "Dockwell"')),
    `WM_CLASS is (com.tessavant.dockwell, Dockwell): ${classes}`,
  );
  await new Promise((r) => window.once("exit", r));
  await watched;
  // The sign-in's background is #0C1316; the window's light default is
  // #F6F5F4, and an empty web view is white.
  assert.ok(Number(brightest) < 0x40, `a channel reached ${brightest} before the page painted`);
});

for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  test(`a note saved just before ${signal} is written`, async () => {
    const dataDir = newDataDir();
    const note = `Saved before ${signal}`;
    const { session: sessionId, run } = await signedInWindow(wd, bin, dataDir, configDir);
    await run(
      `const [note, done] = arguments;
       (async () => {
         const item = document.querySelector('[id^="chk-"]').id.slice(4);
         await window.dockwell.rpc("saveNote", { id: item, note });
         done(document.querySelector("#toasts").textContent);
       })();`,
      [note],
    );
    const pid = windowPid(dataDir);
    assert.ok(pid, "the window's process");
    process.kill(pid, signal);
    await until("the window to close", async () => !windowPid(dataDir), 10000);
    await wd("DELETE", `/session/${sessionId}`).catch(() => {});
    const practice = readFileSync(join(dataDir, "cases.json"), "utf8");
    assert.ok(practice.includes(note), "the note is not in cases.json");
  });
}

// WebKit takes its language from the C library's locale; the dates must
// not. The two locales are built for the test in a folder of its own.
test("in the window, a date is shown and typed day first under a US or a British locale", async () => {
  const locales = mkdtempSync(join(tmpdir(), "dw-window-locales-"));
  dataDirs.push(locales);
  for (const lang of ["en_US.UTF-8", "en_GB.UTF-8"]) {
    execFileSync("localedef", ["-i", lang.slice(0, 5), "-f", "UTF-8", join(locales, lang)]);
    const other = await startWebDriver({ env: { LANG: lang, LC_ALL: "", LANGUAGE: "", LOCPATH: locales } });
    try {
      const { session, run } = await signedInWindow(other.wd, bin, newDataDir(), configDir);
      const page = (script, args = []) => run(`const done = arguments[arguments.length - 1];
        Promise.resolve((async () => { ${script} })()).then(done, (e) => done("failed: " + e.message));`, args);
      assert.equal(await page("return navigator.language;"), lang.slice(0, 5).replace("_", "-"));
      await page(`document.querySelector('#top [data-value="bundle"]').click();`);
      const writ = await until("the writ's date", () =>
        page(`const row = [...document.querySelectorAll("#list .case-row")].find((r) => r.textContent.startsWith("Greenfield"));
          if (!document.querySelector(".bb-doc")) row?.click();
          const li = [...document.querySelectorAll(".bb-doc")].find((d) => d.textContent.includes("Writ of Summons.docx"));
          return li ? li.id.slice(4) : "";`));
      const value = () => page(`return document.getElementById("bbdt-${writ}").value;`);
      assert.equal(await value(), "2 Mar 2026", lang);
      // Typed as a user types: the field cleared, the keys sent, then Tab.
      const field = await other.wd("POST", `/session/${session}/element`, { using: "css selector", value: `#bbdt-${writ}` });
      const id = Object.values(field)[0];
      await other.wd("POST", `/session/${session}/element/${id}/clear`, {});
      await other.wd("POST", `/session/${session}/element/${id}/value`, { text: "01/02/2026\uE004" });
      await until("the date shown day first", async () => (await value()) === "1 Feb 2026");
      // An empty date field looks empty: no date of the machine's own in it.
      await page(`document.querySelector("#top [data-act=newCase]").click();`);
      const empty = await until("the case form", () =>
        page(`const f = document.querySelector("#cf-next"); return f && f.value + "|" + f.placeholder;`));
      assert.equal(empty, "|DD/MM/YYYY", `the empty next court date under ${lang}`);
      await other.wd("DELETE", `/session/${session}`);
    } finally {
      other.driver.kill();
    }
  }
});

test("a window on a data folder another Dockwell holds says which and opens nothing", async () => {
  const dataDir = newDataDir();
  const serve = spawn(bin, ["--data-dir", dataDir, "--config-dir", configDir, "serve"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  try {
    await new Promise((resolve) => serve.stdout.once("data", resolve)); // its address: the lock is held
    // --automation: no dialog waits for a click.
    const second = spawnSync(bin, ["--automation", "--data-dir", dataDir, "--config-dir", configDir], {
      encoding: "utf8",
      timeout: 20000,
    });
    assert.equal(second.status, 1);
    assert.match(
      second.stderr,
      new RegExp(`Another Dockwell has this data folder open \\(dockwell serve, process ${serve.pid}\\)`),
    );
  } finally {
    serve.kill("SIGTERM");
    await new Promise((r) => serve.once("exit", r));
  }
});
