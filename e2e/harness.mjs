// Starts `dockwell serve` on a fresh data folder and sign-in, and Chromium
// to drive it, for the end-to-end tests.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
export const bin = process.env.DOCKWELL_BIN || join(root, "build", "dockwell");
export const USER = "Ada Obi";
export const PASSWORD = "Correct Horse 7";

export async function startDockwell({ setLogin = true } = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), "dw-e2e-data-"));
  const configDir = mkdtempSync(join(tmpdir(), "dw-e2e-config-"));
  if (setLogin)
    execFileSync(bin, ["--config-dir", configDir, "set-login", "--user", USER, "--password-stdin"], {
      input: PASSWORD + "\n",
      stdio: ["pipe", "ignore", "ignore"],
    });
  let server = await serve(dataDir, configDir);
  const stopServer = async () => {
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.once("exit", r));
  };
  return {
    get url() {
      return server.url;
    },
    get origin() {
      return new URL(server.url).origin;
    },
    dataDir,
    configDir,
    // Stops Dockwell, lets `change` edit the saved practice (the parsed
    // cases.json) and starts it again on the same folders, at a new address.
    async editPractice(change) {
      const file = join(dataDir, "cases.json");
      // A first run writes the sample practice just after it starts.
      for (let waited = 0; !existsSync(file) && waited < 5000; waited += 50)
        await new Promise((r) => setTimeout(r, 50));
      await stopServer();
      const practice = JSON.parse(readFileSync(file, "utf8"));
      change(practice);
      writeFileSync(file, JSON.stringify(practice));
      server = await serve(dataDir, configDir);
    },
    async stop() {
      await stopServer();
      rmSync(dataDir, { recursive: true, force: true });
      rmSync(configDir, { recursive: true, force: true });
    },
  };
}

async function serve(dataDir, configDir) {
  const child = spawn(bin, ["--data-dir", dataDir, "--config-dir", configDir, "serve"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const line = out.split("\n").find((l) => l.startsWith("http://"));
      if (line) resolve(line.trim());
    });
    child.on("exit", (code) => reject(new Error(`dockwell serve exited with ${code}`)));
    setTimeout(() => reject(new Error("dockwell serve printed no address")), 20000);
  });
  return { child, url };
}

export async function launchBrowser() {
  const userDataDir = mkdtempSync(join(tmpdir(), "dw-e2e-chromium-"));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
    ],
    viewport: { width: 1440, height: 900 },
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// A page that fails the test on any script error or dialog (a hostile text
// that ran would open one).
export async function openPage(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("dialog", (d) => {
    page.errors.push(`dialog opened: ${d.message()}`);
    d.dismiss();
  });
  await page.goto(url);
  await page.waitForSelector("#signin-user");
  return page;
}

export async function signIn(page, user = USER, password = PASSWORD) {
  await page.fill("#signin-user", user);
  await page.fill("#signin-pass", password);
  await page.click("#signin-btn");
}
