// Sending files to Dockwell: chosen in a file input (data-upload="<action>")
// or dropped on a drop zone (data-drop="<action>"). Each file goes in chunks
// to POST /upload/<token>/<offset of the chunk> — bytes the page read itself, never a File as the
// body, which the desktop window's web view cannot take — and then the
// action is sent with the tokens (and, inside a form, the form's fields).
// What the files mean is decided by Dockwell, not here.
"use strict";

(() => {
  const { call, rpc } = window.dockwell;
  const CHUNK = 8 << 20;

  function fields(el) {
    const form = el.closest("form");
    return form ? Object.fromEntries(new FormData(form)) : {};
  }

  // One file: a token from Dockwell, then its bytes. Returns the token, or
  // nothing when Dockwell refused it (its reply said why).
  async function sendFile(name, size, bytesOf, action) {
    const reply = await call("uploadStart", { name, size: String(size), for: action });
    const token = reply?.data?.upload;
    if (!token) return null;
    let at = 0;
    do {
      const res = await fetch(`/upload/${token}/${at}`, {
        method: "POST",
        headers: { "Content-Type": "application/octet-stream", "X-Dockwell-Body": "1" },
        body: await bytesOf(at, Math.min(size, at + CHUNK)),
      });
      if (!res.ok) {
        await window.dockwell.refused(res);
        return null;
      }
      at += CHUNK;
    } while (at < size);
    return token;
  }

  async function send(el, action, files) {
    const tokens = [];
    for (const f of files) {
      const token = await sendFile(f.name, f.size, f.bytes, action);
      if (token) tokens.push(token);
    }
    if (tokens.length) rpc(action, { ...fields(el), uploads: tokens });
  }

  // A file of the browser's own (a file input, a drop in a browser).
  const ofFile = (file) => ({
    name: file.name,
    size: file.size,
    bytes: (from, to) => file.slice(from, to).arrayBuffer(),
  });

  // The files of a drop from another application onto the desktop window,
  // which its web view does not hand to the page: the host kept them.
  async function droppedOnWindow() {
    const res = await fetch("/dropped");
    if (!res.ok) return [];
    const list = await res.json();
    return list.map((f, n) => {
      let whole = null;
      return {
        name: f.name,
        size: f.size,
        bytes: async (from, to) => {
          whole ??= await (await fetch(`/dropped/${n}`)).arrayBuffer();
          return whole.slice(from, to);
        },
      };
    });
  }

  document.addEventListener("change", (e) => {
    const input = e.target;
    if (input.type !== "file" || !input.dataset.upload) return;
    const files = [...input.files].map(ofFile);
    input.value = "";  // the same file can be chosen again
    if (files.length) send(input, input.dataset.upload, files);
  });

  const zoneOf = (e) => e.target.closest?.("[data-drop]");
  for (const type of ["dragenter", "dragover"])
    document.addEventListener(type, (e) => zoneOf(e)?.classList.add("over"));
  document.addEventListener("dragleave", (e) => {
    const zone = zoneOf(e);
    if (zone && !zone.contains(e.relatedTarget)) zone.classList.remove("over");
  });
  document.addEventListener("drop", async (e) => {
    const zone = zoneOf(e);
    if (!zone) return;
    zone.classList.remove("over");
    let files = [...(e.dataTransfer?.files || [])].map(ofFile);
    if (!files.length && location.protocol === "app:") files = await droppedOnWindow();
    if (files.length) send(zone, zone.dataset.drop, files);
  });
})();
