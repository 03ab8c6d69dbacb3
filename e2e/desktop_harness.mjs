// What the tests of the real desktop window share: running under Xvfb (or
// skipping when its tools are missing), waiting, signing-in set up,
// WebKitWebDriver started on a free port, and finding the window's process.
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { USER, PASSWORD } from "./harness.mjs";

export const onPath = (name) =>
  (process.env.PATH || "").split(":").some((dir) => existsSync(join(dir, name)));

// Exits with 77 (skipped) naming the first of `tools` ([label, present]) that
// is missing; then, unless already there, runs the test file `url` again on
// a display of its own and exits with its status. Xvfb picks the display
// itself and says which (-displayfd), so no other X server starting on the
// machine can take it between choosing and starting.
export async function underXvfb(url, { what, tools, flag, screen = "-screen 0 1280x1024x24" }) {
  for (const [tool, present] of tools) {
    if (!present) {
      console.log(`SKIP ${what}: ${tool} is not installed`);
      process.exit(77);
    }
  }
  if (process.env[flag]) return;
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", ...screen.split(" ")], {
    stdio: ["ignore", "ignore", "inherit", "pipe"],
  });
  const display = await new Promise((resolve, reject) => {
    let said = "";
    xvfb.stdio[3].on("data", (chunk) => {
      said += chunk;
      if (said.includes("\n")) resolve(said.trim());
    });
    xvfb.on("exit", (code) => reject(new Error(`Xvfb stopped before it gave a display (${code})`)));
  });
  const child = spawnSync(process.execPath, [fileURLToPath(url)], {
    stdio: "inherit",
    env: { ...process.env, DISPLAY: `:${display}`, [flag]: "1", GSETTINGS_BACKEND: "memory" },
  });
  xvfb.kill();
  process.exit(child.status ?? 1);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The first truthy value of `probe`, asked again every 50 ms.
export async function until(what, probe, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// The test login, written into `configDir`.
export function setLogin(bin, configDir) {
  execFileSync(bin, ["--config-dir", configDir, "set-login", "--user", USER, "--password-stdin"], {
    input: PASSWORD + "\n",
    stdio: ["pipe", "ignore", "inherit"],
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver, ready: its process and `wd(method, path, body)`, one
// command that throws with the driver's message on an error. The windows it
// opens have its environment, with `env` added.
export async function startWebDriver({ env = {} } = {}) {
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: ["ignore", "ignore", "inherit"],
    env: { ...process.env, ...env },
  });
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
  await until("WebKitWebDriver", async () => (await wd("GET", "/status")).ready);
  return { driver, wd };
}

// A window of `bin` on the folders, opened through WebDriver `wd` for
// automation, with its page loaded and signed in: the session's id and a
// way to run a script there (`run(script, args)`, its last argument the
// callback that answers).
export async function signedInWindow(wd, bin, dataDir, configDir, more = []) {
  const { sessionId } = await wd("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": {
          binary: bin,
          args: ["--automation", "--data-dir", dataDir, "--config-dir", configDir, ...more],
        },
      },
    },
  });
  const run = (script, args = []) => wd("POST", `/session/${sessionId}/execute/async`, { script, args });
  await until("the page", () => run("arguments[0](!!window.dockwell)"));
  await run(`const [user, password, done] = arguments;
    window.dockwell.rpc("signin", { user, password }).then(() => done(true));`, [USER, PASSWORD]);
  return { session: sessionId, run };
}

// The window's process, found by its data folder on its command line.
export function windowPid(dataDir) {
  for (const pid of readdirSync("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(`--data-dir\0${dataDir}\0`)) return Number(pid);
    } catch {}
  }
  return 0;
}
