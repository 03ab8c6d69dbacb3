// `dockwell serve` answers only this computer's browser with the run's token,
// takes changes only from its own page, refuses what it will not take before
// reading it, and tells nothing about the practice before sign-in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import net from "node:net";
import { startDockwell, httpRequest, tokenCookie, USER, PASSWORD } from "./harness.mjs";
import { signIn as signInOver } from "../tests/host/serve_session.mjs";

let dw;
before(async () => (dw = await startDockwell()));
after(async () => dw?.stop());

const request = (path, options) => httpRequest(dw, path, options);
const JSON_TYPE = { "Content-Type": "application/json" };

// An action posted as the page posts it, with the cookies given.
const post = (body, cookies, headers = {}) =>
  request("/rpc", {
    method: "POST",
    headers: { Cookie: cookies, ...JSON_TYPE, ...headers },
    body: JSON.stringify(body),
  });
const sessionCookie = (res) =>
  res.headers["set-cookie"]?.map((c) => c.split(";")[0]).find((c) => c.includes("_session="));

test("requests without the token are refused", async () => {
  for (const path of ["/", "/index.html", "/js/shell.js", "/events"])
    assert.equal((await request(path)).status, 403, path);
  const rpc = await request("/rpc", { method: "POST", headers: JSON_TYPE, body: '{"action":"start"}' });
  assert.equal(rpc.status, 403);
  assert.doesNotMatch(rpc.body, /Stiles|Greenfield/);
  assert.equal((await request("/?token=wrong")).status, 403);
});

test("another Host is refused even with the token", async () => {
  const cookie = await tokenCookie(dw);
  const port = new URL(dw.origin).port;
  for (const host of [`evil.example:${port}`, "127.0.0.1:1", `127.0.0.1.nip.io:${port}`]) {
    const res = await request("/", { headers: { Host: host, Cookie: cookie } });
    assert.equal(res.status, 403, host);
  }
  assert.equal((await request("/", { headers: { Cookie: cookie } })).status, 200);
});

test("data actions before sign-in are refused; sign-in is checked here, not in the page", async () => {
  const cookie = await tokenCookie(dw);
  for (const action of ["start", "open", "tick", "saveNote", "search"]) {
    const res = await post({ action, id: "rec-0", checked: true, value: "a" }, cookie);
    assert.equal(res.status, 200);
    assert.deepEqual(JSON.parse(res.body), { signedIn: false }, action);
  }
  const wrong = await post({ action: "signin", user: USER, password: "nope" }, cookie);
  assert.equal(JSON.parse(wrong.body).signedIn, false);
  assert.doesNotMatch(wrong.body, /Stiles/);

  const ok = await post({ action: "signin", user: USER, password: PASSWORD, width: 1400 }, cookie);
  const session = `${cookie}; ${sessionCookie(ok)}`;
  assert.match(JSON.parse(ok.body).set["list-body"], /Stiles/);
  const after = await post({ action: "search", value: "Stiles" }, session);
  assert.match(JSON.parse(after.body).set["list-body"], /Stiles/);
  // Another browser session is not signed in by this one.
  const other = await post({ action: "start" }, cookie);
  assert.deepEqual(JSON.parse(other.body), { signedIn: false });
});

test("session ids are made by the server: one a page makes up is replaced", async () => {
  const cookie = await tokenCookie(dw);
  const madeUp = `${cookie.split("=")[0]}_session=0123456789abcdef0123456789abcdef`;
  const signIn = await post({ action: "signin", user: USER, password: PASSWORD }, `${cookie}; ${madeUp}`);
  const given = sessionCookie(signIn);
  assert.ok(given, "a session cookie is given in place of the made-up one");
  assert.notEqual(given, madeUp);
  assert.equal(JSON.parse(signIn.body).signedIn, true);
  const withMadeUp = await post({ action: "start" }, `${cookie}; ${madeUp}`);
  assert.deepEqual(JSON.parse(withMadeUp.body), { signedIn: false });
  const withGiven = await post({ action: "start" }, `${cookie}; ${given}`);
  assert.equal(JSON.parse(withGiven.body).signedIn, true);
  assert.equal(sessionCookie(withGiven), undefined, "a session the server knows is kept");
});

test("a change sent from another site, or not as JSON, is refused and not made", async () => {
  const cookie = await tokenCookie(dw);
  const sameOrigin = { Origin: dw.origin, "Sec-Fetch-Site": "same-origin" };
  const rows = [
    [403, { Origin: "http://evil.example" }],
    [403, { Origin: "null" }],
    [403, { Origin: dw.origin.replace(/:\d+$/, ":8080") }],
    [403, { "Sec-Fetch-Site": "cross-site" }],
    [403, { "Sec-Fetch-Site": "same-site" }],
    [415, { ...sameOrigin, "Content-Type": "text/plain" }],
    [415, { ...sameOrigin, "Content-Type": "application/x-www-form-urlencoded" }],
    [415, { ...sameOrigin, "Content-Type": "multipart/form-data; boundary=x" }],
  ];
  for (const [status, headers] of rows) {
    // A sign-in that would succeed: refused, the session stays signed out.
    const res = await post({ action: "signin", user: USER, password: PASSWORD }, cookie, headers);
    assert.equal(res.status, status, JSON.stringify(headers));
    assert.doesNotMatch(res.body, /signedIn/);
  }
  const noType = await request("/rpc", {
    method: "POST",
    headers: { Cookie: cookie, ...sameOrigin },
    body: '{"action":"start"}',
  });
  assert.equal(noType.status, 415);
  const fromThePage = await post({ action: "start" }, cookie, {
    ...sameOrigin,
    "Content-Type": "application/json; charset=utf-8",
  });
  assert.equal(fromThePage.status, 200);
});

// The largest amount of memory the server has held so far, in bytes.
const peakMemory = () =>
  Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${dw.pid}/status`, "utf8"))[1]) * 1024;

// Sends the head of a request declaring a 1 GB body, then the body as fast as
// the server takes it, until it answers or closes. What was sent, and the
// status line of any answer.
function sendGigabyte(head) {
  const GB = 1e9;
  const { hostname, port } = new URL(dw.origin);
  return new Promise((resolve) => {
    const socket = net.connect({ host: hostname, port });
    let sent = 0;
    let answer = "";
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      socket.destroy();
      resolve({ sent, status: Number(answer.split(" ")[1]) || 0 });
    };
    socket.on("data", (d) => {
      answer += d;
      if (answer.includes("\r\n")) finish();
    });
    socket.on("error", finish);
    socket.on("close", finish);
    const chunk = Buffer.alloc(1 << 20, 120);
    const pump = () => {
      while (!done && sent < GB) {
        sent += chunk.length;
        if (!socket.write(chunk)) return socket.once("drain", pump);
      }
    };
    socket.write(`${head}Content-Length: ${GB}\r\n\r\n`, pump);
  });
}

test("a 1 GB body the server will not take is refused before it is read", async () => {
  const cookie = await tokenCookie(dw);
  const host = `Host: ${new URL(dw.origin).host}\r\n`;
  const json = "Content-Type: application/json\r\n";
  const before = peakMemory();
  const rows = [
    ["no token", `POST /rpc HTTP/1.1\r\n${host}${json}`, 403],
    ["another Host", `POST /rpc HTTP/1.1\r\nHost: evil.example\r\nCookie: ${cookie}\r\n${json}`, 403],
    ["from another site", `POST /rpc HTTP/1.1\r\n${host}Cookie: ${cookie}\r\nOrigin: http://evil.example\r\n${json}`, 403],
    ["too big for an action", `POST /rpc HTTP/1.1\r\n${host}Cookie: ${cookie}\r\n${json}`, 413],
    ["no such address", `POST /nowhere HTTP/1.1\r\n${host}Cookie: ${cookie}\r\n${json}`, 404],
  ];
  for (const [what, head, status] of rows) {
    const { sent, status: answered } = await sendGigabyte(head);
    // The answer may be lost when the connection is closed on a client still
    // sending; either way, the server stopped reading long before the end.
    assert.ok(answered === status || answered === 0, `${what}: answered ${answered}`);
    assert.ok(sent < 256e6, `${what}: ${Math.round(sent / 1e6)} MB were taken`);
  }
  const grew = peakMemory() - before;
  console.log(`peak memory: ${Math.round(before / 1e6)} MB before, grew by ${Math.round(grew / 1e6)} MB`);
  assert.ok(grew < 32e6, `the server's peak memory grew by ${Math.round(grew / 1e6)} MB`);
});

test("a new event stream for a page ends the one it had, which is told not to come back soon", async () => {
  const { cookies } = await signInOver(dw);
  const { hostname, port } = new URL(dw.origin);
  const open = (cookies, page = "0a1b") =>
    new Promise((resolve, reject) => {
      const socket = net.connect({ host: hostname, port }, () =>
        socket.write(`GET /events/${page} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nCookie: ${cookies}\r\n\r\n`),
      );
      let head = "";
      socket.ended = new Promise((r) => socket.once("close", () => r(head)));
      socket.on("data", (d) => {
        head += d;
        if (head.includes("\r\n\r\n")) resolve({ socket, head });
      });
      socket.on("error", reject);
    });
  // Only a signed-in session may hold one open.
  const refused = await open(await tokenCookie(dw));
  assert.match(refused.head, /^HTTP\/1\.1 403/);
  refused.socket.destroy();
  const first = await open(cookies);
  assert.match(first.head, /^HTTP\/1\.1 200/);
  // Another page of the session (a second tab) has a stream of its own.
  const tab = await open(cookies, "2c3d");
  const second = await open(cookies);
  const ended = await Promise.race([first.socket.ended, sleep(3000).then(() => "")]);
  assert.ok(ended, "the first stream was ended");
  assert.match(ended, /\nretry: \d{7,}\n/);
  assert.equal(second.socket.destroyed, false);
  assert.equal(tab.socket.destroyed, false);
  // A page that is not an id has no stream.
  const odd = await open(cookies, "zz");
  assert.match(odd.head, /^HTTP\/1\.1 404/);
  for (const s of [second, tab, odd]) s.socket.destroy();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test("repeated wrong sign-ins are slowed down, for every session alike", async () => {
  const own = await startDockwell();
  try {
    const cookie = await tokenCookie(own);
    const signIn = async (password) => {
      const res = await httpRequest(own, "/rpc", {
        method: "POST",
        headers: { Cookie: cookie, ...JSON_TYPE },
        body: JSON.stringify({ action: "signin", user: USER, password }),
      });
      return JSON.parse(res.body);
    };
    const answers = [];
    for (let i = 0; i < 12; i++) answers.push((await signIn(`guess ${i}`)).text["signin-err"]);
    const checked = answers.filter((a) => a === "That username or password is not right.");
    assert.equal(checked.length, 3, answers.join("\n"));
    assert.match(answers.at(-1), /^Too many wrong tries\. Try again in \d+ seconds?\.$/);
    // The right password waits its turn too, and then goes in.
    assert.equal((await signIn(PASSWORD)).signedIn, false);
    await sleep(1100);
    assert.equal((await signIn(PASSWORD)).signedIn, true);
  } finally {
    await own.stop();
  }
});

test("pages carry a content-security policy", async () => {
  const cookie = await tokenCookie(dw);
  const res = await request("/", { headers: { Cookie: cookie } });
  assert.match(res.headers["content-security-policy"], /script-src 'self'/);
  assert.equal(res.headers["x-content-type-options"], "nosniff");
});
