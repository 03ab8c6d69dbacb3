// The document viewer: a document Dockwell sends (an invoice, a receipt, a
// draft's preview) poured into numbered A4 pages over the whole window,
// printed from there alone. Its stamps come with it: "{i}" is the page's
// number, "{n}" the count of pages, and "{{" and "}}" are braces.
"use strict";

(() => {
  const $ = (sel) => document.querySelector(sel);
  const { pages, rpc } = window.dockwell;
  let back = null;
  let returnFocus = null;
  let shown = 0;  // the latest showDoc, so an older one that finishes later gives way

  const fill = (text, i, n) =>
    text.replace(/\{\{|\}\}|\{i\}|\{n\}/g, (m) => ({ "{{": "{", "}}": "}", "{i}": i, "{n}": n })[m]);

  function stampsFor(s, i, n) {
    return {
      headLeft: fill(s.headLeft, i, n),
      headRight: fill(s.headRight, i, n),
      footLeft: fill(s.footLeft, i, n),
      footRight: fill(s.footRight, i, n),
    };
  }

  async function showDoc(doc) {
    const mine = ++shown;
    const blocks = pages.htmlNodes(doc.html);
    await pages.imagesReady(blocks);
    if (mine !== shown) return;
    pages.clearStage();
    const list = pages.flow(blocks);
    pages.clearStage();
    const n = list.length;
    list.forEach((page, k) => pages.stamp(page, stampsFor(n > 1 ? doc.many : doc.single, k + 1, n)));

    const root = $("#docRoot");
    $("#doc-title").textContent = doc.title;
    back = doc.back || null;
    $("#doc-back").hidden = !back;
    $("#doc-pages").replaceChildren(...list);
    if (root.hidden) returnFocus = document.activeElement;
    root.hidden = false;
    $("#app").inert = true;
    fitDoc();
    $("#doc-print").focus();
  }

  function closeDoc() {
    shown++;
    $("#docRoot").hidden = true;
    $("#doc-pages").replaceChildren();
    $("#app").inert = false;
    document.body.classList.remove("print-doc");
    returnFocus?.focus();
    returnFocus = null;
  }

  function fitDoc() {
    const scroll = $("#doc-scroll");
    if ($("#docRoot").hidden) return;
    $("#doc-pages").style.zoom = pages.zoomFor(scroll.clientWidth, 32);
  }

  // Prints what the page shows in print: the viewer's pages while
  // `print-doc` is set, else the bundle preview. The desktop window prints
  // through its host (POST /print), set up for A4; a browser with its own
  // print function.
  async function print(documentPages) {
    document.body.classList.toggle("print-doc", documentPages);
    const byHost = await fetch("/print", { method: "POST" }).then((r) => r.ok, () => false);
    if (byHost) return;
    if (typeof window.print !== "function") return rpc("printFailed");
    try {
      window.print();
    } catch {
      rpc("printFailed");
    }
  }

  $("#doc-print").addEventListener("click", () => print(true));
  $("#doc-close").addEventListener("click", closeDoc);
  // Escape closes the viewer, as it does a dialog (one open over the viewer
  // closes first).
  document.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && !$("#docRoot").hidden && !$("#modal-layer").firstChild) closeDoc();
  });
  $("#doc-back").addEventListener("click", () => back && rpc(back));
  window.addEventListener("afterprint", () => document.body.classList.remove("print-doc"));
  window.addEventListener("resize", fitDoc);

  Object.assign(window.dockwell, { showDoc, closeDoc, fitDoc, print });
})();
