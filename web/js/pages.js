// The A4 pagination engine: the page with its furniture slots, the
// off-screen staging area where pages are built and measured, and the
// pouring of HTML blocks into as many pages as they need, tables split
// between rows (their head rows repeated), lists between items and any
// other block taller than a page between its lines. It knows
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
  // order: always at least one page. The engine breaks between blocks,
  // table rows and list items; a block taller than a page is split between
  // its lines (or its child blocks), and a picture or other block that
  // cannot be split is scaled down to fit. `pages.cut` lists the pages
  // (from 0) where something still ran past the bottom edge: a table row
  // or list item taller than a page.
  // A block marked "keep-with-prev" (a closing note) that would begin a page
  // brings the block before it.
  // A table wider than the body goes onto sideways pages: their stamps stay
  // where they are and the body's content is laid out across the page's
  // length, then turned a quarter anticlockwise (its top to the binding
  // edge) once the flow is done; what is still too wide is scaled to fit.
  function flow(blocks) {
    const pages = [newPage()];
    const cut = new Set();
    let body = bodyOf(pages[0]);
    const sideways = new Set();
    const open = (turned) => {
      const page = newPage();
      pages.push(page);
      body = turned ? sidewaysBox(page) : bodyOf(page);
      if (turned) sideways.add(page);
    };
    const current = () => pages[pages.length - 1];
    const context = {
      page: current,
      body: () => body,
      holder: () => body,
      turn: () => open(sideways.has(current())),
      cut: () => cut.add(pages.length - 1),
      // Pages of the way `turned` asks for from here on.
      orient: (turned) => {
        if (sideways.has(current()) === turned) return;
        if (!hasContent(body)) {
          pages.pop().remove();
          sideways.delete(current());
        }
        open(turned);
      },
    };
    blocks.forEach((block, i) => {
      const opened = pages.length;
      place(block, context);
      // A closing note of a line or two that starts a page takes the block
      // before it along, so it never stands alone on a sheet.
      const before = blocks[i - 1];
      const left = pages[opened - 1];
      if (pages.length === opened + 1 && block.classList?.contains("keep-with-prev") &&
          block.parentNode === body && !block.previousElementSibling &&
          before?.parentNode === bodyOf(left) && before.previousElementSibling) {
        body.insertBefore(before, block);
        if (over(body)) bodyOf(left).append(before);
      }
    });
    if (pages.length > 1 && !hasContent(body)) {
      sideways.delete(current());
      pages.pop().remove();
    }
    for (const page of sideways) {
      const box = page.querySelector(".pg-turn");
      box.style.transform = `translateY(${box.offsetWidth}px) rotate(-90deg)`;
    }
    pages.cut = [...cut].filter((i) => i < pages.length);
    return pages;
  }

  // The box a sideways page's content is laid out in: the body's height
  // wide and its width tall.
  function sidewaysBox(page) {
    page.classList.add("sideways");
    const body = bodyOf(page);
    const box = document.createElement("div");
    box.className = "pg-turn";
    box.style.width = `${body.clientHeight}px`;
    box.style.height = `${body.clientWidth}px`;
    body.append(box);
    return box;
  }

  // A table still too wide for `box` set in a smaller size until it fits:
  // its cells' spacing is in ems, so the whole table scales with its text.
  // It is made to fit with 2 % to spare, as text measured at one scale
  // (the preview's zoom) may come out a little wider at another.
  function shrinkToFit(table, box) {
    box.append(table);
    const room = box.clientWidth * 0.98;
    let size = parseFloat(getComputedStyle(table).fontSize);
    for (let tries = 0; tries < 8; ++tries) {
      const width = table.getBoundingClientRect().width;
      if (width <= room) break;
      size *= Math.min(0.99, room / width);
      table.style.fontSize = `${size.toFixed(2)}px`;
    }
    // A table whose width is set does not follow its text: scaled whole.
    const width = table.getBoundingClientRect().width;
    if (width > room) {
      table.style.fontSize = "";
      table.style.zoom = String(Math.floor((room / table.getBoundingClientRect().width) * 1000) / 1000);
    }
    table.remove();
  }

  // Whether a table is wider than `box` lets it be (its words kept whole).
  function tooWide(table, box) {
    box.append(table);
    const wide = table.getBoundingClientRect().width > box.clientWidth + 1;
    table.remove();
    return wide;
  }

  // Places one block at the end of the context's holder, over as many pages
  // as it needs. A block that fits on a page of its own and not in what is
  // left of this one starts the next page.
  function place(block, context) {
    const table = block.nodeType === Node.ELEMENT_NODE && block.tagName === "TABLE";
    // Sideways for a table too wide for an upright page, upright for the rest.
    if (context.holder() === context.body())
      context.orient(table && tooWide(block, bodyOf(context.page())));
    if (table && tooWide(block, context.holder())) shrinkToFit(block, context.holder());
    const body = context.body();
    context.holder().append(block);
    if (!over(body)) return;
    const tall = block.nodeType === Node.ELEMENT_NODE &&
      block.getBoundingClientRect().height > body.clientHeight;
    block.remove();
    if (block.nodeType === Node.ELEMENT_NODE && isTable(block)) return splitRows(block, context);
    if (block.nodeType === Node.ELEMENT_NODE && isList(block)) return splitList(block, context);
    if (!tall && hasContent(body)) {
      context.turn();
      context.holder().append(block);
      if (!over(context.body())) return;
      block.remove();
    }
    splitTall(block, context);
  }

  // Whether `node` holds anything placed yet: the copies of containers a
  // split has opened count only for what they hold.
  const copies = new WeakSet();
  const hasContent = (node) => [...node.childNodes].some((n) =>
    n.nodeType === Node.ELEMENT_NODE ? !copies.has(n) || hasContent(n) : n.textContent.trim() !== "");

  // Whether `el` is a container of blocks (no text of its own between
  // them), told by the children's names: a block being split is out of the
  // document, where no style can be computed.
  const BLOCKS = new Set(["P", "DIV", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL", "TABLE",
    "BLOCKQUOTE", "SECTION", "ARTICLE", "PRE", "HR", "DL", "FIGURE", "ADDRESS", "HEADER",
    "FOOTER", "CENTER"]);
  const blockChildren = (el) => {
    const kids = [...el.childNodes].filter((n) => n.nodeType === Node.ELEMENT_NODE || n.textContent.trim());
    return kids.length > 1 && kids.every((n) => n.nodeType === Node.ELEMENT_NODE && BLOCKS.has(n.tagName));
  };

  // A copy of `el` to carry its content on over a page turn: no first-line
  // indent or top spacing, since it goes on where the last page stopped.
  function continuation(el) {
    const next = el.cloneNode(false);
    next.removeAttribute("id");
    next.style.textIndent = "0";
    next.style.marginTop = "0";
    next.style.paddingTop = "0";
    return next;
  }

  // A block taller than the page: its child blocks placed one by one in
  // copies of it; its text split between lines; anything else scaled down.
  function splitTall(block, context) {
    if (block.nodeType !== Node.ELEMENT_NODE) {
      const p = document.createElement("p");
      p.append(block);
      block = p;
    }
    if (blockChildren(block)) {
      const kids = [...block.childNodes];
      let copy = block.cloneNode(false);
      copies.add(copy);
      context.holder().append(copy);
      const inner = {
        ...context,
        holder: () => copy,
        turn: () => {
          if (!copy.firstChild) copy.remove();  // nothing of it on this page
          context.turn();
          copy = continuation(block);
          copies.add(copy);
          context.holder().append(copy);
        },
      };
      for (const kid of kids) if (kid.nodeType === Node.ELEMENT_NODE || kid.textContent.trim()) place(kid, inner);
      return;
    }
    if (block.textContent.trim()) return splitLines(block, context);
    scaleToFit(block, context);
  }

  // The places in the text of `el`: each character's node and offset.
  function characters(el) {
    const spots = [];
    const walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let node = walk.nextNode(); node; node = walk.nextNode())
      for (let i = 0; i < node.length; ++i) spots.push([node, i]);
    return spots;
  }

  // The bottom of the line the character at `i` stands on, or of the next
  // character that takes space (collapsed white space takes none).
  function bottomAt(spots, i) {
    const range = document.createRange();
    for (let j = i; j < spots.length && j < i + 64; ++j) {
      range.setStart(spots[j][0], spots[j][1]);
      range.setEnd(spots[j][0], spots[j][1] + 1);
      const rects = range.getClientRects();
      if (rects.length) return rects[rects.length - 1].bottom;
    }
    return -Infinity;
  }

  // A text block over pages, broken between its lines: the lines that fit
  // stay, the rest goes on in a copy of the block at the top of the next
  // page. Lines are found from the characters' boxes, so a paragraph of any
  // markup (bold, links, line breaks) keeps all of it.
  function splitLines(block, context) {
    for (let guard = 0; guard < 10000; ++guard) {
      const body = context.body();
      context.holder().append(block);
      if (!over(body)) return;
      let spots = characters(block);
      let limit = body.getBoundingClientRect().top + body.clientHeight;
      let first = -1;
      for (let tries = 0; tries < 4 && first !== 0; ++tries) {
        // The first character whose line runs past the bottom edge.
        let lo = 0, hi = spots.length;
        while (lo < hi) {
          const mid = (lo + hi) >> 1;
          if (bottomAt(spots, mid) > limit + 0.5) hi = mid;
          else lo = mid + 1;
        }
        first = lo;
        if (first === 0 || first >= spots.length) break;
        const [node, offset] = spots[first];
        const range = document.createRange();
        range.setStart(node, offset);
        range.setEnd(block, block.childNodes.length);
        const rest = continuation(block);
        rest.append(range.extractContents());
        // A split at the start of an inner element leaves an empty copy of it.
        while (block.lastChild && !block.lastChild.textContent.trim() &&
               !(block.lastChild.nodeType === Node.ELEMENT_NODE && block.lastChild.matches("br, img, hr")))
          block.lastChild.remove();
        if (!over(body)) {
          context.turn();
          block = rest;
          first = -1;
          break;
        }
        // What follows the lines (a margin, a border) still reaches over:
        // put the text back together and stop a line higher.
        const gap = body.scrollHeight - body.clientHeight;
        block.append(...rest.childNodes);
        block.normalize();
        limit -= Math.max(gap, 1);
        spots = characters(block);
      }
      if (first === -1) continue;
      // No line fits below what the page already holds: the next page.
      // No line fits on an empty page (one line taller than the page, or
      // the block's own spacing): scaled down instead.
      block.remove();
      if (hasContent(body)) {
        context.turn();
        continue;
      }
      return scaleToFit(block, context);
    }
  }

  // A block that cannot be split (a picture, a drawing) made small enough
  // for a page of its own; what still cannot fit is reported as cut.
  function scaleToFit(block, context) {
    if (hasContent(context.body())) context.turn();
    const body = context.body();
    context.holder().append(block);
    if (!over(body)) return;
    const height = block.getBoundingClientRect().height;
    const room = body.getBoundingClientRect().bottom - block.getBoundingClientRect().top;
    if (height > 0 && room > 0) block.style.zoom = String(Math.floor((room / height) * 1000) / 1000);
    if (over(body)) context.cut();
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
  function pour(parts, shell, context) {
    const { body, turn } = context;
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
        held = 1;  // alone on its page: cut off at the bottom edge, and reported
        if (over(body())) context.cut();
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
      context.holder().append(part);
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
      context.holder().append(part);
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
