// The draft editor: its actions carry the page's edited HTML to Dockwell,
// which cleans it before keeping it. While the editor is open the
// application behind it is out of reach, and closing it gives the focus
// back to the template that opened it. The page fits the window's width.
"use strict";

(() => {
  const $ = (sel) => document.querySelector(sel);
  const { rpc } = window.dockwell;
  const layer = $("#draft-root");
  let returnFocus = null;

  function fit() {
    const scroll = $("#draft-scroll");
    if (!scroll) return;
    const z = Math.min(1, Math.max(0.3, (scroll.clientWidth - 32) / 794));
    $("#draft-pages").style.zoom = Math.round(z * 1000) / 1000;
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
    // The preview stands for the draft: going back shows the editor again,
    // and closing the preview closes the draft with it.
    if (!layer.firstElementChild) return;
    if (e.target.closest("#doc-back")) window.dockwell.closeDoc();
    if (e.target.closest("#doc-close")) rpc("closeDraft");
  });

  new MutationObserver(() => {
    const open = !!layer.firstElementChild;
    if ($("#app").inert === open) return;
    $("#app").inert = open;
    if (open) fit();
    else {
      returnFocus?.focus();
      returnFocus = null;
    }
  }).observe(layer, { childList: true });

  window.addEventListener("resize", fit);
})();
