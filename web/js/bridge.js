// The page's one channel to Dockwell: each action goes to POST /rpc as a small
// JSON object, one at a time and in order, and the reply says what to redraw.
// Events that happen later (a failed background save) arrive through
// window.dockwell.event: the desktop window calls it, a browser listens on
// /events.
"use strict";

window.dockwell = (() => {
  let chain = Promise.resolve();
  let apply = () => {};
  // This page's own id: of two tabs of one browser (one session), the
  // results of what each asked go to it alone.
  const page = [...crypto.getRandomValues(new Uint8Array(16))]
    .map((b) => b.toString(16).padStart(2, "0"))
    .join("");

  // A refused request answers {"error": …} with its status; anything else
  // that is not a reply is told to the user as it came.
  async function replyOf(res) {
    const text = await res.text();
    let body = null;
    try {
      body = JSON.parse(text);
    } catch {}
    if (res.ok && body) return body;
    if (body?.error) return { error: body.error };
    return { error: `Dockwell answered ${res.status}: ${text.trim() || res.statusText}` };
  }

  // How many actions this page has sent: a reply carries the number of its
  // own (`sent`), so the page knows what the user typed after asking.
  let sent = 0;

  // Sends an action; its reply is applied, and the promise gives it too.
  function call(action, args = {}) {
    const body = JSON.stringify({ ...args, action, width: window.innerWidth, page });
    const mine = ++sent;
    let reply = null;
    chain = chain
      .then(() => fetch("/rpc", { method: "POST", headers: { "Content-Type": "application/json" }, body }))
      .then(replyOf, () => ({ error: "Dockwell did not answer. Try again." }))
      .then((r) => apply((reply = { ...r, sent: mine })))
      .catch((err) => apply({ error: `Something went wrong: ${err.message}` }));
    return chain.then(() => reply);
  }

  const rpc = (action, args) => call(action, args).then(() => {});
  // Tells the user why a request other than an action was refused.
  const refused = async (res) => apply(await replyOf(res));

  // In a browser, pushed events come on /events, which opens only to a
  // signed-in page: the stream is opened when a reply says the page is
  // signed in, and closed when one says it is not.
  let source = null;
  function follow(reply) {
    if (location.protocol !== "http:" && location.protocol !== "https:") return;
    if (reply.signedIn === true && !source) {
      source = new EventSource(`/events/${page}`);
      source.onmessage = (e) => apply(JSON.parse(e.data));
    } else if (reply.signedIn === false && source) {
      source.close();
      source = null;
    }
  }

  function listen(onReply) {
    apply = (reply) => {
      follow(reply);
      onReply(reply);
    };
  }

  // engines: the page's own work by name (a reply's `work`); afterApply:
  // what runs after each reply or event has been applied.
  return {
    rpc, call, refused, listen, event: (reply) => apply(reply), engines: {}, afterApply: [],
    sentSoFar: () => sent,
  };
})();
