// The document viewer: a document Dockwell sends (an invoice, a receipt, a
// draft's preview, a filed document) poured into numbered A4 pages over the
// whole window, printed from there alone. Its stamps come with it: "{i}" is
// the page's number, "{n}" the count of pages, and "{{" and "}}" are braces.
// A filed PDF comes as the pictures of its pages, one a page, fetched as they
// come into view, with boxes over the words a search found.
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

  // A page holding the picture of one page of a PDF, as large as its body
  // allows, with the marks over it.
  function picturePage(picture, k) {
    const page = pages.newPage();
    const body = pages.bodyOf(page);
    const fit = Math.min(body.clientWidth / picture.width, body.clientHeight / picture.height);
    const frame = document.createElement("div");
    frame.className = "pg-picture";
    frame.style.width = `${picture.width * fit}px`;
    frame.style.height = `${picture.height * fit}px`;
    const img = document.createElement("img");
    img.alt = `Page ${k + 1}`;
    img.loading = "lazy";
    img.src = picture.src;
    frame.append(img);
    for (const [left, top, width, height] of picture.marks) {
      const mark = document.createElement("span");
      mark.className = "pg-mark";
      Object.assign(mark.style, {
        left: `${left * 100}%`,
        top: `${top * 100}%`,
        width: `${width * 100}%`,
        height: `${height * 100}%`,
      });
      frame.append(mark);
    }
    body.append(frame);
    return page;
  }

  async function pagesOf(doc) {
    if (doc.pictures) return doc.pictures.map(picturePage);
    const blocks = pages.htmlNodes(doc.html);
    await pages.imagesReady(blocks);
    return blocks;
  }

  async function showDoc(doc) {
    const mine = ++shown;
    const made = await pagesOf(doc);
    if (mine !== shown) return;
    let list = made;
    if (!doc.pictures) {
      pages.clearStage();
      list = pages.flow(made);
    }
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
    // At the page asked for, else at the first word marked.
    const at = doc.at ? list[doc.at - 1] : $("#doc-pages mark");
    at?.scrollIntoView({ block: doc.at ? "start" : "center" });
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
    // Every page's picture is there before it prints, not only those seen.
    if (documentPages) {
      const pictures = [...document.querySelectorAll("#doc-pages img[loading=lazy]")];
      for (const img of pictures) img.loading = "eager";
      await Promise.all(pictures.map((img) => img.decode().catch(() => {})));
    }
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
