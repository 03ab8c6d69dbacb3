// Starts `dockwell serve` on a fresh data folder and sign-in, and Chromium
// to drive it, for the end-to-end tests.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
export const bin = process.env.DOCKWELL_BIN || join(root, "build", "dockwell");
export const USER = "Ada Obi";
export const PASSWORD = "Correct Horse 7";

export async function startDockwell({ setLogin = true, display = false } = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), "dw-e2e-data-"));
  const configDir = mkdtempSync(join(tmpdir(), "dw-e2e-config-"));
  if (setLogin)
    execFileSync(bin, ["--config-dir", configDir, "set-login", "--user", USER, "--password-stdin"], {
      input: PASSWORD + "\n",
      stdio: ["pipe", "ignore", "ignore"],
    });
  let server = await serve(dataDir, configDir, display);
  const stopServer = async () => {
    const { child, exited } = server;
    if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
    await exited;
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
    get pid() {
      return server.child.pid;
    },
    // How the program ended: { code, signal }.
    get exited() {
      return server.exited;
    },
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
      server = await serve(dataDir, configDir, display);
    },
    // Kills Dockwell at once (SIGKILL, as a crash or a power cut would end
    // it) and starts it again on the same folders, at a new address.
    async killAndRestart() {
      server.child.kill("SIGKILL");
      await server.exited;
      server = await serve(dataDir, configDir, display);
    },
    async stop() {
      await stopServer();
      rmSync(dataDir, { recursive: true, force: true });
      rmSync(configDir, { recursive: true, force: true });
    },
  };
}

// Dockwell serving the data folder. Unless `display`, it runs as on a
// computer without a display, whatever this one has, so that what it does
// does not depend on where the tests run.
async function serve(dataDir, configDir, display) {
  const env = { ...process.env };
  if (!display) delete env.DISPLAY, delete env.WAYLAND_DISPLAY;
  const child = spawn(bin, ["--data-dir", dataDir, "--config-dir", configDir, "serve"], {
    stdio: ["ignore", "pipe", "inherit"],
    env,
  });
  const exited = new Promise((r) => child.once("exit", (code, signal) => r({ code, signal })));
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
  return { child, url, exited };
}

// One HTTP request to a running `dockwell serve`, on a connection of its own,
// as a script sends it (the body's length given first): { status, headers,
// body }.
export function httpRequest(dw, path, { method = "GET", headers = {}, body } = {}) {
  const { hostname, port } = new URL(dw.origin);
  if (body !== undefined) headers = { "Content-Length": Buffer.byteLength(body), ...headers };
  return new Promise((resolve, reject) => {
    const req = http.request({ hostname, port, path, method, headers, agent: false }, (res) => {
      let data = "";
      res.on("data", (c) => (data += c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: data }));
    });
    req.on("error", reject);
    req.end(body);
  });
}

// The cookie that carries the run's token ("dw_<port>=<token>"), as the
// printed address gives it.
export async function tokenCookie(dw) {
  const { pathname, search } = new URL(dw.url);
  const res = await httpRequest(dw, pathname + search);
  if (res.status !== 302) throw new Error(`the printed address answered ${res.status}`);
  return res.headers["set-cookie"][0].split(";")[0];
}

// Chromium with a profile of its own; `locale` sets the language and the
// formats it would use ("en-US").
export async function launchBrowser({ locale } = {}) {
  const userDataDir = mkdtempSync(join(tmpdir(), "dw-e2e-chromium-"));
  const context = await chromium.launchPersistentContext(userDataDir, {
    ...(locale ? { locale } : {}),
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
    profile: userDataDir,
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

// The text of a PDF made of `objects` (object 1 its catalogue), with its
// cross-reference table; `trailer` adds entries to the trailer.
export function pdfText(objects, trailer = "") {
  let pdf = "%PDF-1.4\n";
  const offsets = objects.map((o, i) => {
    const at = pdf.length;
    pdf += `${i + 1} 0 obj\n${o}\nendobj\n`;
    return at;
  });
  const xref = pdf.length;
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) pdf += `${String(at).padStart(10, "0")} 00000 n \n`;
  pdf += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R${trailer} >>\nstartxref\n${xref}\n%%EOF\n`;
  return pdf;
}

// Starts a compile of the open case's bundle and answers the status it ends
// with. The line may still show an earlier compile's ending, so a status
// counts only once the line has changed since the click (the compile's own
// reply clears it) or reads differently from before.
export async function compileBundle(page) {
  const before = await page.textContent("#bundle-status");
  await page.evaluate(() => {
    window.compileLines = [];
    window.compileWatch?.disconnect();
    window.compileWatch = new MutationObserver(() =>
      window.compileLines.push(document.querySelector("#bundle-status")?.textContent));
    window.compileWatch.observe(document.querySelector("#main"), { subtree: true, childList: true, characterData: true });
  });
  await page.click("[data-act=compile]");
  await page.waitForFunction((before) => {
    const ended = /^(Compiled|The bundle could not|Tick)/;
    const now = document.querySelector("#bundle-status")?.textContent ?? "";
    return ended.test(now) && (now !== before || window.compileLines.some((line) => !ended.test(line ?? "")));
  }, before, { timeout: 60000 });
  return page.textContent("#bundle-status");
}

// A scanned PDF of `lines` (a page of Helvetica from the top), as a
// registry's copy comes back: the typed page drawn at 300 dpi by pdftoppm,
// JPEG-compressed, and wrapped in a PDF of that picture alone.
export function scannedPdf(lines) {
  const dir = mkdtempSync(join(tmpdir(), "dw-scan-"));
  try {
    const escape = (s) => s.replace(/[()\\]/g, (c) => `\\${c}`);
    const text = `BT /F1 11 Tf 14 TL 56 790 Td\n${lines.map((l) => `(${escape(l)}) Tj T*`).join("\n")}\nET`;
    writeFileSync(join(dir, "typed.pdf"), pdfText([
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      `<< /Length ${text.length} >>\nstream\n${text}\nendstream`,
    ]), "latin1");
    execFileSync("pdftoppm", ["-r", "300", "-jpeg", "-jpegopt", "quality=70", "-singlefile",
      join(dir, "typed.pdf"), join(dir, "scan")]);
    const jpeg = readFileSync(join(dir, "scan.jpg"));
    // The picture's size, from its frame header (SOF0 or SOF2).
    let at = 2;
    while (!(jpeg[at + 1] === 0xc0 || jpeg[at + 1] === 0xc2)) at += 2 + jpeg.readUInt16BE(at + 2);
    const height = jpeg.readUInt16BE(at + 5), width = jpeg.readUInt16BE(at + 7);
    const colours = jpeg[at + 9] === 1 ? "DeviceGray" : "DeviceRGB";
    const draw = "q 595 0 0 842 0 0 cm /Im1 Do Q";
    return Buffer.from(pdfText([
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
      `<< /Type /XObject /Subtype /Image /Width ${width} /Height ${height} /ColorSpace /${colours} /BitsPerComponent 8 /Filter /DCTDecode /Length ${jpeg.length} >>\nstream\n${jpeg.toString("latin1")}\nendstream`,
      `<< /Length ${draw.length} >>\nstream\n${draw}\nendstream`,
    ]), "latin1");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
