// The A4 pagination engine: the page with its furniture slots, the
// off-screen staging area where pages are built and measured, and the
// pouring of HTML blocks into as many pages as they need, tables split
// between rows (their head rows repeated) and lists between items. It knows
// nothing of bundles or documents: callers give it HTML and fill the slots.
"use strict";

window.dockwell.pages = (() => {
  const stage = () => document.getElementById("stage");
  const bodyOf = (page) => page.querySelector(".pg-body");

  function newPage() {
    const page = document.createElement("div");
    page.className = "page";
    page.innerHTML =
      '<div class="pg-head"><span class="pg-l"></span><span class="pg-no"></span></div>' +
      '<div class="pg-body"></div>' +
      '<div class="pg-foot"><span class="pg-fl"></span><span class="pg-fr"></span></div>';
    stage().append(page);
    return page;
  }

  // Asking for the heights brings the layout up to date first.
  const over = (body) => body.scrollHeight > body.clientHeight + 1;

  // What markup must never bring into the page: code, other documents,
  // and what could take the page elsewhere (a refresh, a base, a form).
  const REMOVED = "script, style, iframe, object, embed, link, meta, base, form";

  // The blocks of an HTML fragment: its top-level elements, and runs of text
  // that hold more than white space, each in a paragraph of its own.
  function htmlNodes(html) {
    const template = document.createElement("template");
    template.innerHTML = html;
    const fragment = template.content;
    for (const el of fragment.querySelectorAll(REMOVED)) el.remove();
    const blocks = [];
    for (const node of [...fragment.childNodes]) {
      if (node.nodeType === Node.ELEMENT_NODE) blocks.push(node);
      else if (node.nodeType === Node.TEXT_NODE && node.textContent.trim()) {
        const p = document.createElement("p");
        p.textContent = node.textContent;
        blocks.push(p);
      }
    }
    return blocks;
  }

  // Pictures are measured at their real size: pouring waits until each one
  // in `blocks` has been decoded (or has failed to load).
  function imagesReady(blocks) {
    const sources = new Set();
    const add = (img) => sources.add(new URL(img.getAttribute("src"), document.baseURI).href);
    for (const block of blocks) {
      if (block.matches("img[src]")) add(block);
      for (const img of block.querySelectorAll("img[src]")) add(img);
    }
    return Promise.all(
      [...sources].map((src) => {
        const probe = new Image();
        probe.src = src;
        return probe.decode().catch(() => {});
      }),
    );
  }

  const isTable = (el) => el.tagName === "TABLE" && el.rows.length > 1;
  const isList = (el) => (el.tagName === "UL" || el.tagName === "OL") && el.children.length > 1;

  // Pours `blocks` into new pages in the staging area and returns them in
  // order: always at least one page. The engine breaks only between blocks,
  // table rows and list items.
  function flow(blocks) {
    const pages = [newPage()];
    let body = bodyOf(pages[0]);
    const turn = () => {
      pages.push(newPage());
      body = bodyOf(pages[pages.length - 1]);
    };
    const context = { body: () => body, turn };

    for (const block of blocks) {
      body.append(block);
      if (!over(body)) continue;
      block.remove();
      if (isTable(block)) splitRows(block, context);
      else if (isList(block)) splitList(block, context);
      else {
        if (body.firstChild) turn();
        body.append(block);
        // Taller than a page: it keeps a page of its own, cut off at the
        // bottom edge, and what follows starts on a fresh page.
        if (over(body)) turn();
      }
    }
    if (pages.length > 1 && !body.firstChild) pages.pop().remove();
    return pages;
  }

  // Pours `parts` (rows or items) into copies of their container made by
  // `shell` (each copy with the container's attributes, and its head): a part
  // that does not fit starts a new page, unless its copy holds nothing yet
  // on a page where it stands alone. A first part that does not fit beside
  // what the page already holds takes its copy to a fresh page, as a block
  // that does not fit would go.
  // Each page takes all the parts left at once and gives back those below
  // its bottom edge, found from one layout, so a page costs a few layouts
  // rather than one per part.
  function pour(parts, shell, { body, turn }) {
    let box = shell();
    let rest = parts;
    while (rest.length) {
      box.holder.append(...rest);
      if (!over(body())) return;
      const bottom = body().getBoundingClientRect().top + body().clientHeight;
      let held = rest.findIndex((part) => part.getBoundingClientRect().bottom > bottom + 1);
      if (held < 0) held = rest.length;
      const back = (from) => {
        for (const part of rest.slice(from)) part.remove();
        return from;
      };
      back(held);
      // Whatever follows the parts (a table's border, a margin) may still
      // reach over the edge: give back one more part until it fits.
      while (held > 0 && over(body())) back(--held);
      if (held === 0 && box.root.previousSibling === null) {
        box.holder.append(rest[0]);
        held = 1;  // alone on its page: cut off at the bottom edge
      } else if (held === 0) {
        box.root.remove();
      }
      rest = rest.slice(held);
      if (!rest.length) return;
      turn();
      box = shell(held);
    }
  }

  // `splitRows`: a table over several pages, its head rows on each.
  function splitRows(table, context) {
    const head = table.tHead ? table.tHead.cloneNode(true) : null;
    const rows = [...table.tBodies].flatMap((b) => [...b.rows]);
    pour(rows, () => {
      const part = table.cloneNode(false);
      if (head) part.append(head.cloneNode(true));
      const holder = document.createElement("tbody");
      part.append(holder);
      context.body().append(part);
      return { root: part, holder };
    }, context);
  }

  // `splitList`: a list over several pages. A numbered list goes on counting
  // where its part on the page before stopped.
  function splitList(list, context) {
    const items = [...list.children];
    const first = list.hasAttribute("start") ? parseInt(list.getAttribute("start"), 10) || 1 : 1;
    let placed = 0;
    pour(items, (held = 0) => {
      placed += held;
      const part = list.cloneNode(false);
      if (part.tagName === "OL" && placed > 0 && !part.reversed) part.start = first + placed;
      context.body().append(part);
      return { root: part, holder: part };
    }, context);
  }

  // Takes every page out of the staging area, so the next caller finds it
  // empty; the pages keep their laid-out content.
  function clearStage() {
    stage().replaceChildren();
  }

  // The page's furniture: header left and right, footer left and right.
  function stamp(page, s) {
    page.querySelector(".pg-l").textContent = s.headLeft;
    page.querySelector(".pg-no").textContent = s.headRight;
    page.querySelector(".pg-fl").textContent = s.footLeft;
    page.querySelector(".pg-fr").textContent = s.footRight;
  }

  // The zoom at which pages of 794 px fit an area `width` px wide with
  // `spacing` px beside them: between 0.3 and 1, to three decimals.
  function zoomFor(width, spacing) {
    const z = Math.min(1, Math.max(0.3, (width - spacing) / 794));
    return Math.round(z * 1000) / 1000;
  }

  return { newPage, over, htmlNodes, imagesReady, flow, clearStage, stamp, zoomFor, bodyOf };
})();
