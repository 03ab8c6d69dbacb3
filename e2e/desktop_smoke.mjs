// The real desktop window under Xvfb, driven through WebKitWebDriver: the
// window opens at its size with the page served through app://, the scheme
// answers the protocol, the view stays on the page, a user signs in and sees
// the case list, files dragged in from another application reach the page,
// a notice App pushes is shown, closing the window ends the program, and the
// sample case's bundle prints (as its PDF) to as many A4 sheets as the
// preview shows, each numbered as it is there.
//
// Runs itself again under Xvfb, so the driver, the window and the drag
// tools share one display. Exits with 77 (skipped) when Xvfb or
// WebKitWebDriver is missing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bin, USER, PASSWORD, pdfText } from "./harness.mjs";
import { onPath, underXvfb, sleep, until, setLogin, startWebDriver, windowPid } from "./desktop_harness.mjs";

const PAGE = "app://localhost/index.html";
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

await underXvfb(import.meta.url, {
  what: "desktop smoke test",
  tools: [
    ["Xvfb (Debian package xvfb)", onPath("Xvfb")],
    ["WebKitWebDriver (Debian package webkit2gtk-driver)", onPath("WebKitWebDriver")],
  ],
  flag: "DOCKWELL_SMOKE_XVFB",
});

let driver, wd, session, dataDir, configDir;

const cmd = (method, path, body) => wd(method, `/session/${session}${path}`, body);
const find = async (css) => (await cmd("POST", "/element", { using: "css selector", value: css }))[ELEMENT];
const findAll = async (css) =>
  (await cmd("POST", "/elements", { using: "css selector", value: css })).map((e) => e[ELEMENT]);
const displayed = async (css) => cmd("GET", `/element/${await find(css)}/displayed`);
const run = (script, args = []) => cmd("POST", "/execute/async", { script, args });

// Starts `dockwell --automation` on `data` through the driver; the session id.
async function openWindow(data, extra = []) {
  const created = await wd("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": {
          binary: bin,
          args: ["--automation", "--data-dir", data, "--config-dir", configDir, ...extra],
        },
      },
    },
  });
  return created.sessionId;
}

before(async () => {
  dataDir = mkdtempSync(join(tmpdir(), "dw-desktop-data-"));
  configDir = mkdtempSync(join(tmpdir(), "dw-desktop-config-"));
  setLogin(bin, configDir);
  ({ driver, wd } = await startWebDriver());
  session = await openWindow(dataDir);
});

after(async () => {
  if (session) await wd("DELETE", `/session/${session}`).catch(() => {});
  driver?.kill();
  rmSync(dataDir, { recursive: true, force: true });
  rmSync(configDir, { recursive: true, force: true });
});

test("the window opens at 1280 × 820 on the page, showing the sign-in screen", async () => {
  const rect = await cmd("GET", "/window/rect");
  assert.equal(rect.width, 1280);
  assert.equal(rect.height, 820);
  assert.equal(await cmd("GET", "/url"), PAGE);
  await until("the sign-in screen", () => displayed("#signin-user"));
  assert.equal(await cmd("POST", "/execute/sync", { script: "return typeof window.dockwell?.event", args: [] }), "function");
});

test("the app scheme serves the page with its headers and refuses unknown paths", async () => {
  const page = await run(`const done = arguments[0];
    fetch("/index.html").then(r => done({ status: r.status, type: r.headers.get("content-type"),
      csp: r.headers.get("content-security-policy"), cache: r.headers.get("cache-control") }));`);
  assert.equal(page.status, 200);
  assert.match(page.type, /^text\/html/);
  assert.match(page.csp, /default-src 'self'/);
  assert.equal(page.cache, "no-store");

  const missing = await run(`const done = arguments[0];
    fetch("/no-such-file.js").then(r => done({ status: r.status, cache: r.headers.get("cache-control") }));`);
  assert.deepEqual(missing, { status: 404, cache: "no-store" });

  const wrongMethod = await run(`const done = arguments[0];
    fetch("/index.html", { method: "POST", body: "x" }).then(r => done(r.status));`);
  assert.equal(wrongMethod, 404);
});

test("POST /rpc reaches App, which refuses data before sign-in", async () => {
  const reply = await run(`const done = arguments[0];
    fetch("/rpc", { method: "POST", body: JSON.stringify({ action: "start" }) })
      .then(async r => done({ status: r.status, type: r.headers.get("content-type"), body: await r.json() }));`);
  assert.equal(reply.status, 200);
  assert.match(reply.type, /^application\/json/);
  assert.equal(reply.body.signedIn, false);
});

test("the view stays on the page: other addresses and new windows are refused", async () => {
  await cmd("POST", "/execute/sync", {
    script: `location.href = "file:///etc/hostname"; setTimeout(() => { location.href = "http://example.com/"; }, 50);
             return window.open("app://localhost/index.html") === null;`,
    args: [],
  });
  await sleep(500);
  assert.equal(await cmd("GET", "/url"), PAGE);
  assert.equal((await cmd("GET", "/window/handles")).length, 1);
  assert.equal(await displayed("#signin-user"), true);
});

test("signing in shows the case list", async () => {
  await cmd("POST", `/element/${await find("#signin-user")}/value`, { text: USER });
  await cmd("POST", `/element/${await find("#signin-pass")}/value`, { text: PASSWORD });
  await cmd("POST", `/element/${await find("#signin-btn")}/click`, {});
  const rows = await until("the case list", async () => {
    const found = await findAll("#list .case-row");
    return found.length > 0 && found;
  });
  assert.equal(await cmd("GET", `/element/${rows[0]}/displayed`), true);
});

test("the practice's search answers in the window and opens a document with the words marked", async () => {
  await cmd("POST", `/element/${await find("#find")}/value`, { text: "greenfield writ" });
  const hit = await until("the places found", async () => {
    for (const el of await findAll("#find-results .fr-hit"))
      if ((await cmd("GET", `/element/${el}/text`)).startsWith("Writ of Summons.docx")) return el;
    return null;
  });
  await cmd("POST", `/element/${hit}/click`, {});
  const marked = await until("the writ in the viewer, its words marked", async () => {
    const marks = await findAll("#docRoot:not([hidden]) #doc-pages mark");
    return marks.length > 0 && marks;
  });
  assert.match(await cmd("GET", `/element/${marked[0]}/text`), /^(greenfield|writ)$/i);
  await cmd("POST", `/element/${await find("#doc-close")}/click`, {});
  await until("the viewer closed", async () => (await findAll("#docRoot:not([hidden])")).length === 0);
});

// A GTK window below Dockwell's that drags `file` out as a text/uri-list, as a
// file manager does.
const SOURCE = { x: 400, y: 935, width: 300, height: 80 };
const DRAG_SOURCE = `
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk, Gio
w = Gtk.Window(title="drag source")
w.set_default_size(${SOURCE.width}, ${SOURCE.height})
w.move(${SOURCE.x}, ${SOURCE.y})
b = Gtk.Button(label="file")
b.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
b.drag_source_add_uri_targets()
uri = Gio.File.new_for_path(sys.argv[1]).get_uri()
b.connect("drag-data-get", lambda widget, context, data, info, time: data.set_uris([uri]))
w.add(b)
w.show_all()
Gtk.main()
`;
const dragTools =
  onPath("xdotool") &&
  spawnSync("/usr/bin/python3", ["-c", "import gi; gi.require_version('Gtk', '3.0')"]).status === 0;

// Drags with the X pointer, in steps, as a hand would.
async function xdrag([x0, y0], [x1, y1]) {
  const xdo = (...args) => execFileSync("xdotool", args.map(String));
  xdo("mousemove", x0, y0);
  await sleep(200);
  xdo("mousedown", 1);
  await sleep(200);
  for (let i = 1; i <= 8; i++) {
    xdo("mousemove", Math.round(x0 + ((x1 - x0) * i) / 8), Math.round(y0 + ((y1 - y0) * i) / 8));
    await sleep(150);
  }
  await sleep(400);
  xdo("mouseup", 1);
  await sleep(500);
}

// What the page can learn of the last drop: the drops it saw, and what the
// host lists and serves.
const dropped = () =>
  run(`const done = arguments[0];
    fetch("/dropped").then(r => r.json()).then(async list => done({ drops: window.drops, list,
      first: list.length ? await (await fetch("/dropped/0")).text() : null,
      pastEnd: (await fetch("/dropped/" + list.length)).status }));`);

test("a file dragged in from another application reaches the page; a drag from the page names none",
  { skip: !dragTools && "needs xdotool and python3-gi (Debian packages xdotool, python3-gi, gir1.2-gtk-3.0)" },
  async () => {
    const file = join(dataDir, "Writ of summons.pdf");
    writeFileSync(file, "%PDF-1.4 writ");
    // The page counts drops, and offers an element whose drag names the file
    // as a page could name any path.
    await cmd("POST", "/execute/sync", {
      script: `window.drops = 0;
        for (const type of ["dragenter", "dragover"])
          document.addEventListener(type, ev => { ev.preventDefault(); ev.dataTransfer.dropEffect = "copy"; });
        document.addEventListener("drop", () => window.drops++);
        const e = document.createElement("div");
        e.draggable = true; e.textContent = "drag me";
        e.style = "position:fixed;left:0;top:0;width:200px;height:60px;z-index:99999;background:#c99";
        e.addEventListener("dragstart", ev => ev.dataTransfer.setData("text/uri-list", arguments[0]));
        document.body.append(e);`,
      args: ["file://" + file],
    });
    const win = await cmd("GET", "/window/rect");
    const middle = [win.x + win.width / 2, win.y + win.height / 2];
    const source = spawn("/usr/bin/python3", ["-c", DRAG_SOURCE, file], { stdio: "ignore" });
    try {
      await sleep(1000);
      await xdrag([SOURCE.x + SOURCE.width / 2, SOURCE.y + SOURCE.height / 2], middle);
    } finally {
      source.kill();
      await new Promise((r) => source.once("exit", r));
    }
    assert.deepEqual(await dropped(), {
      drops: 1,
      list: [{ name: "Writ of summons.pdf", size: 13 }],
      first: "%PDF-1.4 writ",
      pastEnd: 404,
    });

    await xdrag([win.x + 100, win.y + 30], middle);
    const fromPage = await dropped();
    assert.equal(fromPage.drops, 2);
    assert.deepEqual(fromPage.list, []);
  });

// A one-page PDF whose text is `lines`, set in Helvetica, as a scanner-free
// court process would carry them.
function pdfOf(lines) {
  const text = lines.map((l, i) => `BT /F1 12 Tf 72 ${760 - i * 18} Td (${l}) Tj ET`).join("\n");
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${text.length} >>\nstream\n${text}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  return pdfText(objects);
}

test("a writ dragged in from another application fills the new-case form",
  { skip: !dragTools && "needs xdotool and python3-gi (Debian packages xdotool, python3-gi, gir1.2-gtk-3.0)" },
  async () => {
    const file = join(dataDir, "Writ.pdf");
    writeFileSync(file, pdfOf(["IN THE HIGH COURT OF LAGOS STATE", "IN THE IKEJA JUDICIAL DIVISION",
      "SUIT NO: LD/88/GCM/2026", "BETWEEN:", "KEMI ADE ........ CLAIMANT", "AND",
      "EKO TRADERS LIMITED ........ DEFENDANT", "WRIT OF SUMMONS"]));
    await cmd("POST", `/element/${await find("[data-act=newCase]")}/click`, {});
    const zone = await until("the new-case form", () => find("#case-form .dropzone").catch(() => null));
    const rect = await cmd("GET", `/element/${zone}/rect`);
    const win = await cmd("GET", "/window/rect");
    const target = [win.x + rect.x + rect.width / 2, win.y + rect.y + rect.height / 2];
    const source = spawn("/usr/bin/python3", ["-c", DRAG_SOURCE, file], { stdio: "ignore" });
    try {
      await sleep(1000);
      await xdrag([SOURCE.x + SOURCE.width / 2, SOURCE.y + SOURCE.height / 2], target);
    } finally {
      source.kill();
      await new Promise((r) => source.once("exit", r));
    }
    const status = await until("the form to be filled", async () => {
      const text = await cmd("GET", `/element/${await find("#cf-status")}/text`);
      return text.includes("ready to file") && text;
    });
    assert.equal(status, "1 document ready to file. Filled in 3 details; please check them.");
    const name = await cmd("GET", `/element/${await find("#cf-name")}/property/value`);
    assert.equal(name, "Kemi Ade v. Eko Traders Ltd");
    await cmd("POST", `/element/${await find("#case-form [data-act=cancelCase]")}/click`, {});
  });

const windowRunning = () => windowPid(dataDir) !== 0;

test("closing the window ends the program, with the practice saved", async () => {
  assert.equal(windowRunning(), true);
  await wd("DELETE", `/session/${session}`);
  session = undefined;
  await until("the program to end", async () => !windowRunning(), 10000);
  const saved = JSON.parse(readFileSync(join(dataDir, "cases.json"), "utf8"));
  assert.ok(saved.cases.length > 0);
});

test("a notice pushed before the page had loaded is shown once it has", async () => {
  // A data folder that cannot be made: storage start-up's save fails and App
  // pushes its notice while the page is still loading.
  const blocker = join(dataDir, "blocker");
  writeFileSync(blocker, "");
  session = await openWindow(join(blocker, "Dockwell"));
  const notice = await until("the notice", async () => {
    const [toast] = await findAll("#toasts .toast");
    return toast && (await cmd("GET", `/element/${toast}/text`));
  });
  assert.match(notice, /^Could not save to your Documents folder\./);
});

test("the window prints the sample bundle: A4 sheets, as many as the preview shows, numbered alike", async () => {
  if (session) await wd("DELETE", `/session/${session}`);
  const data = join(dataDir, "printing");
  const pdf = join(dataDir, "bundle.pdf");
  session = await openWindow(data, ["--print-to-pdf", pdf]);
  await until("the sign-in screen", () => displayed("#signin-user"));
  await cmd("POST", `/element/${await find("#signin-user")}/value`, { text: USER });
  await cmd("POST", `/element/${await find("#signin-pass")}/value`, { text: PASSWORD });
  await cmd("POST", `/element/${await find("#signin-btn")}/click`, {});
  await until("the case list", async () => (await findAll("#list .case-row")).length > 0);
  await cmd("POST", `/element/${await find('#top [data-value="bundle"]')}/click`, {});
  const greenfield = await until("the sample case", async () => {
    for (const row of await findAll("#list .case-row"))
      if ((await cmd("GET", `/element/${row}/text`)).startsWith("Greenfield Properties Ltd")) return row;
  });
  await cmd("POST", `/element/${greenfield}/click`, {});
  await until("the Bundle Builder", async () => (await findAll("[data-act=compile]")).length > 0);
  await cmd("POST", `/element/${await find("[data-act=compile]")}/click`, {});
  const status = await until("the compile", async () => {
    const text = await cmd("GET", `/element/${await find("#bundle-status")}/text`);
    return /^Compiled/.test(text) && text;
  }, 60000);
  const numbered = Number(status.match(/into (\d+) numbered pages plus cover/)[1]);
  const shown = (await findAll("#bundle-pages .page")).length;
  assert.equal(shown, numbered + 1);

  await cmd("POST", `/element/${await find("[data-act=printBundle]")}/click`, {});
  // Written when the print job has finished: a PDF pdfinfo reads whole.
  const info = await until("the printed PDF", async () => {
    if (!existsSync(pdf)) return false;
    const out = spawnSync("pdfinfo", ["-f", "1", "-l", "9999", pdf], { encoding: "utf8" });
    return out.status === 0 && /^Pages:\s+\d+/m.test(out.stdout) && out.stdout;
  }, 60000);
  assert.match(info, new RegExp(`^Pages:\\s+${shown}$`, "m"));
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
  assert.equal(sizes.length, shown);
  for (const [, w, h] of sizes)
    assert.ok(Math.abs(Number(w) - 595.28) < 1.5 && Math.abs(Number(h) - 841.89) < 1.5, `${w} x ${h}`);
  for (let k = 1; k <= numbered; k++) {
    const text = execFileSync("pdftotext", ["-f", String(k + 1), "-l", String(k + 1), "-layout", pdf, "-"],
      { encoding: "utf8" });
    assert.match(text, new RegExp(`Page ${k} of ${numbered}`), `sheet ${k + 1}`);
  }
  // The window prints the bundle PDF: a PDF document's own text is there as
  // text, not a picture of it.
  assert.match(execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" }), /DEMAND FOR REFUND/);
});
