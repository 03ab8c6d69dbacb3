// Slow and stalled clients do not starve a signed-in user of `dockwell
// serve`: with 16 connections sending a request's headers a byte every 3 s,
// none of them with the token, and 10 reloads of the page (each opening an
// event stream and dropping it unclosed), an action still answers at once;
// the stalled connections are cut off, and a flood of silent ones cannot
// take every connection there is.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import net from "node:net";
import { startDockwell } from "../../e2e/harness.mjs";
import { post, signIn } from "./serve_session.mjs";

const STALLED = 16;
const RELOADS = 10;
// Far above the few milliseconds an action takes, far below the time the
// stalled clients hold on.
const AT_ONCE_MS = 2000;

let dw;
let session;
const stalled = [];
let stream; // the event stream of the last reload
const sockets = [];
before(async () => {
  dw = await startDockwell();
  session = await signIn(dw);
});
after(async () => {
  for (const s of sockets) s.destroy();
  await dw?.stop();
});

const closed = (socket) => socket.destroyed || socket.readyState === "closed";
const connect = () => {
  const { hostname: host, port: p } = new URL(dw.origin);
  const socket = net.connect({ host, port: Number(p) });
  socket.on("error", () => {});
  socket.on("end", () => socket.destroy());
  sockets.push(socket);
  return socket;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test("an action answers at once past stalled clients and reloads", async () => {
  // Clients that send the start of a request, then a header byte every 3 s.
  for (let i = 0; i < STALLED; i++) {
    const socket = connect();
    stalled.push(socket);
    socket.write(`GET / HTTP/1.1\r\nHost: ${new URL(dw.origin).host}\r\n`);
    const drip = () => {
      if (socket.destroyed) return;
      socket.write("X");
      setTimeout(drip, 3000);
    };
    setTimeout(drip, 3000);
  }
  // Reloads: each page's event stream is opened, then neither read nor
  // closed, as a page that went away can leave it.
  for (let i = 0; i < RELOADS; i++) {
    const socket = (stream = connect());
    socket.write(`GET /events HTTP/1.1\r\nHost: ${new URL(dw.origin).host}\r\nCookie: ${session.cookies}\r\n\r\n`);
    socket.pause();
  }
  await sleep(1000);

  for (let i = 0; i < 3; i++) {
    await sleep(3000);
    const started = performance.now();
    const res = await Promise.race([
      post(dw, session.cookies, { action: "search", value: "Stiles" }),
      sleep(4 * AT_ONCE_MS).then(() => ({ status: "no answer" })),
    ]);
    const ms = performance.now() - started;
    console.log(`an action answered in ${ms.toFixed(1)} ms`);
    assert.equal(res.status, 200);
    assert.match(JSON.parse(res.body).set["list-body"], /Stiles/);
    assert.ok(ms < AT_ONCE_MS, `the action took ${Math.round(ms)} ms`);
  }
});

test("a request that is not all in within 10 s is cut off; an event stream is not", async () => {
  // The stalled clients above started 10 s ago; the server looks twice a second.
  const end = Date.now() + 3000;
  while (stalled.some((s) => !closed(s)) && Date.now() < end) await sleep(100);
  assert.equal(stalled.filter((s) => !closed(s)).length, 0);
  assert.equal(closed(stream), false);
});

test("a flood of silent connections gives way to new ones", async () => {
  const flood = Array.from({ length: 300 }, connect);
  // The oldest are closed as the newest come in; how soon the closes reach
  // this end depends on the machine's load, so they are waited for.
  const end = Date.now() + 10000;
  while (flood.filter(closed).length < 300 - 256 && Date.now() < end) await sleep(50);
  const cut = flood.filter(closed).length;
  assert.ok(cut >= 300 - 256, `${cut} of the flood were closed`);
  assert.ok(!closed(flood.at(-1)), "the newest is kept");
  const res = await post(dw, session.cookies, { action: "search", value: "Stiles" });
  assert.equal(res.status, 200);
});
