// The draft editor: its actions carry the page's edited HTML to Dockwell,
// which cleans it before keeping it. While the editor is open the
// application behind it is out of reach, and closing it gives the focus
// back to the template that opened it. The page fits the window's width.
"use strict";

(() => {
  const $ = (sel) => document.querySelector(sel);
  const { rpc, pages } = window.dockwell;
  const layer = $("#draft-root");
  let open = false;
  let returnFocus = null;

  function fit() {
    const scroll = $("#draft-scroll");
    if (scroll) $("#draft-pages").style.zoom = pages.zoomFor(scroll.clientWidth, 32);
  }

  document.addEventListener(
    "click",
    (e) => {
      const card = e.target.closest('[data-act="openTemplate"]');
      if (card) returnFocus = card;
    },
    true,
  );

  document.addEventListener("click", (e) => {
    const action = e.target.closest("[data-draft]");
    if (action) rpc(action.dataset.draft, { html: $("#draft-body").innerHTML });
    // The preview stands in for the editor: going back shows the editor
    // again, and closing the preview closes the draft with it.
    if (!open) return;
    if (e.target.closest("#doc-back")) {
      window.dockwell.closeDoc();
      $("#app").inert = true;
    }
    if (e.target.closest("#doc-close")) rpc("closeDraft");
  });

  new MutationObserver(() => {
    if (open === !!layer.firstElementChild) return;
    open = !open;
    $("#app").inert = open;
    if (open) fit();
    else {
      returnFocus?.focus();
      returnFocus = null;
    }
  }).observe(layer, { childList: true });

  window.addEventListener("resize", fit);
})();
