// `dockwell serve` answers only this computer's browser with the run's token,
// and nothing about the practice before sign-in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { startDockwell, USER, PASSWORD } from "./harness.mjs";

let dw;
before(async () => (dw = await startDockwell()));
after(async () => dw?.stop());

function request(path, { method = "GET", headers = {}, body } = {}) {
  const { hostname, port } = new URL(dw.origin);
  return new Promise((resolve, reject) => {
    const req = http.request({ hostname, port, path, method, headers }, (res) => {
      let data = "";
      res.on("data", (c) => (data += c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: data }));
    });
    req.on("error", reject);
    if (body) req.write(body);
    req.end();
  });
}

async function tokenCookie() {
  const res = await request(new URL(dw.url).pathname + new URL(dw.url).search);
  assert.equal(res.status, 302);
  return res.headers["set-cookie"][0].split(";")[0];
}

test("requests without the token are refused", async () => {
  for (const path of ["/", "/index.html", "/js/shell.js", "/events"])
    assert.equal((await request(path)).status, 403, path);
  const rpc = await request("/rpc", { method: "POST", body: '{"action":"start"}' });
  assert.equal(rpc.status, 403);
  assert.doesNotMatch(rpc.body, /Stiles|Greenfield/);
  assert.equal((await request("/?token=wrong")).status, 403);
});

test("another Host is refused even with the token", async () => {
  const cookie = await tokenCookie();
  const port = new URL(dw.origin).port;
  for (const host of [`evil.example:${port}`, "127.0.0.1:1", `127.0.0.1.nip.io:${port}`]) {
    const res = await request("/", { headers: { Host: host, Cookie: cookie } });
    assert.equal(res.status, 403, host);
  }
  assert.equal((await request("/", { headers: { Cookie: cookie } })).status, 200);
});

test("data actions before sign-in are refused; sign-in is checked here, not in the page", async () => {
  const cookie = await tokenCookie();
  const post = (body, session = "") =>
    request("/rpc", { method: "POST", headers: { Cookie: cookie + session }, body: JSON.stringify(body) });
  for (const action of ["start", "open", "tick", "saveNote", "search"]) {
    const res = await post({ action, id: "rec-0", checked: true, value: "a" });
    assert.equal(res.status, 200);
    assert.deepEqual(JSON.parse(res.body), { signedIn: false }, action);
  }
  const wrong = await post({ action: "signin", user: USER, password: "nope" });
  assert.equal(JSON.parse(wrong.body).signedIn, false);
  assert.doesNotMatch(wrong.body, /Stiles/);

  const ok = await post({ action: "signin", user: USER, password: PASSWORD, width: 1400 });
  const session = "; " + ok.headers["set-cookie"][0].split(";")[0];
  assert.match(JSON.parse(ok.body).set["list-body"], /Stiles/);
  const after = await post({ action: "search", value: "Stiles" }, session);
  assert.match(JSON.parse(after.body).set["list-body"], /Stiles/);
  // Another browser session is not signed in by this one.
  const other = await post({ action: "start" });
  assert.deepEqual(JSON.parse(other.body), { signedIn: false });
});

test("pages carry a content-security policy", async () => {
  const cookie = await tokenCookie();
  const res = await request("/", { headers: { Cookie: cookie } });
  assert.match(res.headers["content-security-policy"], /script-src 'self'/);
  assert.equal(res.headers["x-content-type-options"], "nosniff");
});
