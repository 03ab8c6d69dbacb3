// The page's one channel to Dockwell: each action goes to POST /rpc as a small
// JSON object, one at a time and in order, and the reply says what to redraw.
// Events that happen later (a failed background save) arrive through
// window.dockwell.event: the desktop window calls it, a browser listens on
// /events.
"use strict";

window.dockwell = (() => {
  let chain = Promise.resolve();
  let apply = () => {};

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

  function rpc(action, args = {}) {
    const body = JSON.stringify({ ...args, action, width: window.innerWidth });
    chain = chain
      .then(() => fetch("/rpc", { method: "POST", headers: { "Content-Type": "application/json" }, body }))
      .then(replyOf, () => ({ error: "Dockwell did not answer. Try again." }))
      .then((reply) => apply(reply))
      .catch((err) => apply({ error: `Something went wrong: ${err.message}` }));
    return chain;
  }

  function listen(onReply) {
    apply = onReply;
    if (location.protocol === "http:" || location.protocol === "https:") {
      const source = new EventSource("/events");
      source.onmessage = (e) => onReply(JSON.parse(e.data));
    }
  }

  // engines: the page's own work by name (a reply's `work`); afterApply:
  // what runs after each reply or event has been applied.
  return { rpc, listen, event: (reply) => apply(reply), engines: {}, afterApply: [] };
})();
