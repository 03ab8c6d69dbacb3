// The shell: shows what Dockwell sends and forwards what the user does.
// Controls name their action in data-act (clicks, ticks, form submits),
// data-input (typing) or data-change (menus); the element's other data-*
// attributes travel with it. No rule of the practice lives here.
"use strict";

(() => {
  const $ = (sel) => document.querySelector(sel);
  const { rpc } = window.dockwell;
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  const narrow = matchMedia("(max-width: 760px)");
  // Where the case list was scrolled when the narrow layout left it for a case.
  let listScroll = 0;

  function args(el) {
    const out = { ...el.dataset };
    delete out.act;
    return out;
  }

  // A control inside a form sends the whole form with its action, so that
  // what comes back is drawn from every field as it stands.
  const withForm = (el, extra) =>
    el.form ? { ...args(el.form), ...Object.fromEntries(new FormData(el.form)), ...extra } : extra;

  const typedInto = (el) =>
    el.tagName === "TEXTAREA" || (el.tagName === "INPUT" && !["checkbox", "radio"].includes(el.type));

  // What each field was last typed into after: the count of actions sent
  // by then.
  const typedAfter = new WeakMap();
  document.addEventListener("input", (e) => typedAfter.set(e.target, window.dockwell.sentSoFar()), true);

  // A redraw changes the page in place rather than replacing it, so the
  // focused control, its caret and selection, scroll positions and an open
  // editor all survive. The field being typed in keeps what is typed, and
  // so does one typed into after the action this reply answers was sent (a
  // late reply to choosing an invoice does not put back the amount the user
  // has since typed). The content of an element marked data-owned belongs to
  // the page's own code (the bundle's pages): a redraw changes only its
  // attributes.
  function redraw(el, html, answers) {
    morphdom(el, `<div>${html}</div>`, {
      childrenOnly: true,
      onBeforeElUpdated(from, to) {
        const typedSince = answers !== undefined && typedAfter.get(from) >= answers;
        if (typedInto(from) && (from === document.activeElement || typedSince)) to.value = from.value;
        return true;
      },
      onBeforeElChildrenUpdated: (from) => !from.hasAttribute("data-owned"),
    });
  }

  // Signing out empties the password and takes away what was on screen;
  // a refused sign-in leaves the form filled and the focus where it was.
  function showSignedIn(signedIn) {
    const wasIn = !$("#app").hidden;
    $("#signin").hidden = signedIn;
    $("#app").hidden = !signedIn;
    if (!signedIn && wasIn) {
      closeModal();
      $("#toasts").replaceChildren();
      $("#signin-pass").value = "";
    }
    if (!signedIn && !$("#signin").contains(document.activeElement)) $("#signin-user").focus();
    // Signed in from the sign-in screen: the case list's search, where the
    // day's work starts, rather than nowhere.
    if (signedIn && !wasIn) queueMicrotask(() => {
      const at = document.activeElement;
      if (!at || at === document.body || $("#signin").contains(at)) $("#search")?.focus();
    });
  }

  function toast(text, role = "status") {
    const note = document.createElement("div");
    note.className = "toast";
    note.setAttribute("role", role);
    note.textContent = text;
    $("#toasts").append(note);
    setTimeout(() => note.remove(), 3200);
  }

  // Closing a dialog gives the keyboard back to what opened it, if it is
  // still on the page.
  let opener = null;

  // What a dialog can take the focus on, in order: shown and enabled (a
  // visually hidden file field behind its drop zone is not shown).
  const focusable = (root) =>
    [...root.querySelectorAll("input, select, textarea, button, a[href], [tabindex]:not([tabindex='-1'])")]
      .filter((el) => !el.disabled && el.offsetWidth > 1 && el.offsetHeight > 1);
  window.dockwell.focusable = focusable;

  // A dialog holds the keyboard: the page behind is inert, it is named by
  // its heading, and it opens on its first field.
  function modal(html) {
    const layer = $("#modal-layer");
    if (!layer.firstChild) opener = document.activeElement;
    layer.innerHTML = `<div class="scrim"><div class="sheet" role="dialog" aria-modal="true">${html}</div></div>`;
    const heading = layer.querySelector("h1, h2, h3");
    if (heading) {
      heading.id ||= "modal-title";
      layer.querySelector(".sheet").setAttribute("aria-labelledby", heading.id);
    }
    $("#app").inert = true;
    $("#docRoot").inert = true;
    focusable(layer)[0]?.focus();
  }

  function closeModal() {
    if (!$("#modal-layer").firstChild) return;
    $("#modal-layer").innerHTML = "";
    $("#docRoot").inert = false;
    $("#app").inert = !$("#docRoot").hidden;
    if (opener?.isConnected) opener.focus();
    opener = null;
  }

  function busy(text) {
    const layer = $("#busy");
    layer.hidden = !text;
    layer.querySelector(".busy-box").textContent = text || "";
  }

  // In the narrow layout the list and the working pane take turns on one
  // page: a case opens at its top, and going back finds the list scrolled
  // where it was, with the focus on the open case's row.
  function setDetail(detail) {
    const shell = $("#shell");
    if (shell.classList.contains("detail") === detail) return;
    const leaving = narrow.matches ? window.scrollY : null;
    shell.classList.toggle("detail", detail);
    if (leaving === null) return;
    if (detail) {
      listScroll = leaving;
      window.scrollTo(0, 0);
    } else {
      window.scrollTo(0, listScroll);
      if ($("#main").contains(document.activeElement))
        $("#list .case-row.current")?.focus({ preventScroll: true });
    }
  }

  function apply(reply) {
    if (reply.signedIn !== undefined) showSignedIn(reply.signedIn);
    for (const [id, html] of Object.entries(reply.set || {})) {
      const el = document.getElementById(id);
      if (el) redraw(el, html, reply.sent);
    }
    for (const [id, text] of Object.entries(reply.text || {})) {
      const el = document.getElementById(id);
      if (el) el.textContent = text;
    }
    for (const after of window.dockwell.afterApply) after();
    if (reply.detail !== undefined) setDetail(reply.detail);
    if (reply.closeModal) closeModal();
    if (reply.modal !== undefined) modal(reply.modal);
    if (reply.busy !== undefined) busy(reply.busy);
    if (reply.doc) window.dockwell.showDoc(reply.doc);
    for (const [engine, work] of Object.entries(reply.work || {})) window.dockwell.engines[engine]?.(work);
    if (reply.toast) toast(reply.toast);
    if (reply.error) toast(reply.error, "alert");
    if (reply.data?.downloadPrint) window.dockwell.printFile(reply.data.download);
    else if (reply.data?.download) window.dockwell.saveFile(reply.data.download, reply.data.downloadName);
    if (reply.focus) $(reply.focus)?.focus();
    if (reply.scroll) {
      const el = $(reply.scroll);
      if (el) {
        el.scrollIntoView({ block: "center", behavior: reducedMotion.matches ? "auto" : "smooth" });
        el.focus({ preventScroll: true });
      }
    }
  }

  document.addEventListener("click", (e) => {
    const el = e.target.closest("[data-act]");
    if (!el || el.tagName === "FORM" || el.type === "checkbox") return;
    if (el.type === "submit" && el.form) return;
    e.preventDefault();
    rpc(el.dataset.act, args(el));
  });

  document.addEventListener("change", (e) => {
    const el = e.target;
    if (el.type === "checkbox" && el.dataset.act) rpc(el.dataset.act, { ...args(el), checked: el.checked });
    else if (el.dataset.change) rpc(el.dataset.change, { ...args(el), ...withForm(el, { value: el.value }) });
  });

  document.addEventListener("input", (e) => {
    const el = e.target;
    if (el.dataset.input) rpc(el.dataset.input, { ...args(el), ...withForm(el, { value: el.value }) });
  });

  // A form's submit button may name an action of its own (a form with
  // several), which then gets the form's fields and the button's data.
  document.addEventListener("submit", (e) => {
    const form = e.target;
    const button = e.submitter?.dataset.act ? e.submitter : null;
    const act = button?.dataset.act || form.dataset.act;
    if (!act) return;
    e.preventDefault();
    rpc(act, { ...args(form), ...(button ? args(button) : {}), ...Object.fromEntries(new FormData(form)) });
  });

  // While Dockwell works (the busy overlay is up) the keyboard waits as the
  // mouse does: Enter in a field must not submit a form whose files are
  // still being read.
  document.addEventListener(
    "keydown",
    (e) => {
      if ($("#busy").hidden) return;
      e.preventDefault();
      e.stopImmediatePropagation();
    },
    true,
  );

  document.addEventListener("keydown", (e) => {
    // Escape closes a dialog; one that must tidy up when left (a form
    // holding uploaded files) names the action that does it.
    if (e.key === "Escape" && $("#modal-layer").firstChild) {
      const dismiss = $("#modal-layer [data-dismiss]");
      if (dismiss) rpc(dismiss.dataset.dismiss);
      else closeModal();
      return;
    }
    // Tab goes round inside the dialog (or the document viewer) on top.
    const top = $("#modal-layer").firstChild ? $("#modal-layer") : $("#docRoot").hidden ? null : $("#docRoot");
    if (e.key === "Tab" && top) {
      const list = focusable(top);
      const at = list.indexOf(document.activeElement);
      const next = e.shiftKey ? (at <= 0 ? list.length - 1 : at - 1) : (at === list.length - 1 ? 0 : at + 1);
      if (list.length && (at === -1 || next !== at + (e.shiftKey ? -1 : 1))) {
        e.preventDefault();
        list[next].focus();
      }
      return;
    }
    const el = e.target;
    if (arrowKey(e)) return;
    // Down from the case search goes to the cases it found.
    if (e.key === "ArrowDown" && el.id === "search") {
      const row = $("#list .rows [data-act]:not([tabindex='-1'])");
      if (row) {
        e.preventDefault();
        row.focus();
      }
      return;
    }
    if ((e.key === "Enter" || e.key === " ") && el.dataset.act && el.matches("[tabindex]:not(button)")) {
      e.preventDefault();
      el.click();
    }
  });

  // A row of tabs and the case list are one stop each for Tab; the arrow
  // keys (and Home, End) move inside them. Moving along tabs chooses the tab,
  // as tabs do; moving along the case list only moves the focus, and Enter
  // opens the case.
  const STEPS = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
  function arrowKey(e) {
    const group = e.target.closest?.("[role=tablist], [data-arrows]");
    if (!group || e.altKey || e.ctrlKey || e.metaKey || !(e.key in STEPS || e.key === "Home" || e.key === "End"))
      return false;
    const tabs = group.matches("[role=tablist]");
    if (!tabs && (e.key === "ArrowLeft" || e.key === "ArrowRight")) return false;
    const items = [...group.querySelectorAll(tabs ? "[role=tab]" : "button")].filter((el) => !el.disabled);
    const at = items.indexOf(e.target.closest("button"));
    if (at === -1) return false;
    const n = items.length;
    const to = e.key === "Home" ? 0 : e.key === "End" ? n - 1 : (at + STEPS[e.key] + n) % n;
    e.preventDefault();
    for (const el of items) el.tabIndex = el === items[to] ? 0 : -1;
    items[to].focus();
    items[to].scrollIntoView({ block: "nearest" });
    if (tabs && to !== at) items[to].click();
    return true;
  }

  // The practice's search: "/" (outside a field) or Ctrl+K goes to its field.
  // The places found show under it while the keyboard is in the field or in
  // them, until Escape or a click elsewhere; Down goes from the field into
  // them, where the arrow keys move and Enter opens. Whether they show is
  // the body's mark, which no redraw of the header touches.
  let placesDismissed = false;
  const inFind = (el) => !!el?.closest?.(".find");
  function showPlaces() {
    const panel = $("#find-results");
    const at = document.activeElement;
    // A place opened in the viewer comes back to the places found.
    if (!panel || $("#docRoot").contains(at)) return;
    document.body.classList.toggle("places-open", !placesDismissed && inFind(at) && !!panel.firstElementChild);
  }
  window.dockwell.afterApply.push(showPlaces);
  document.addEventListener("focusin", showPlaces);
  document.addEventListener("pointerdown", (e) => {
    if (e.target.id === "find") placesDismissed = false;
    else if (!inFind(e.target)) document.body.classList.remove("places-open");
  });
  document.addEventListener("input", (e) => {
    if (e.target.id === "find") placesDismissed = false;
  });
  document.addEventListener("keydown", (e) => {
    const typing = e.target.closest?.("input, textarea, select, [contenteditable]");
    const shortcut =
      ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === "k") ||
      (e.key === "/" && !typing && !e.ctrlKey && !e.metaKey && !e.altKey);
    if (shortcut && !$("#app").hidden && !$("#modal-layer").firstChild && $("#docRoot").hidden) {
      e.preventDefault();
      placesDismissed = false;
      $("#find").focus();
      $("#find").select();
      return;
    }
    if (!inFind(e.target)) return;
    if (e.key === "ArrowDown" && e.target.id === "find") {
      const first = $("#find-results .fr-hit:not([tabindex='-1'])");
      if (!first) return;
      e.preventDefault();
      placesDismissed = false;
      first.focus();
    } else if (e.key === "Escape" && document.body.classList.contains("places-open")) {
      e.preventDefault();
      placesDismissed = true;
      $("#find").focus();
      showPlaces();
    }
  });

  // "Skip to the case" takes the focus past the header and the case list to
  // the working pane's heading (or the pane, when nothing is open).
  document.addEventListener("click", (e) => {
    if (!e.target.closest(".skip")) return;
    e.preventDefault();
    ($("#main h1[tabindex]") || $("#main")).focus();
  });

  // Files dropped outside a drop zone must not replace the page.
  for (const type of ["dragenter", "dragover", "drop"])
    document.addEventListener(type, (e) => e.preventDefault());

  window.dockwell.listen(apply);
  rpc("start");
})();
