// The page's part of compiling a bundle: Dockwell decides every text, number
// and page of it; the page lays the documents' HTML and the index out on A4
// pages, says how many pages each took, assembles the pages in the order the
// plan gives, and shows them in the Bundle Builder's preview.
//
// The exchange, by the job id of one compile (work.bundle in replies and
// pushed events):
//   {status}            the compile's progress, for its status line
//   {phase: ready}      the documents are ready: ask for them (bundlePour);
//   {phase: failed}     the same ask ends the compile for the view
//   {pour}              pour them and the index → bundleCounts (with the
//                       pages where something could not be placed whole)
//   {index}             pour the index with these references → bundleIndex
//   {plan}              assemble the pages → bundleShown
//   {gone}              Dockwell no longer has the compile
//   {pdf}               the bundle on show as PDF under this token: to
//                       keep, or with {print} to print (a host that cannot
//                       make the PDF prints the preview instead)
// The preview (#bundle-pages) names the compile it shows (data-job) and the
// ones whose pages are worth keeping (data-keep); the status line names the
// case's compile under way (data-job). A compile the page does not know of
// (after a reload) is laid out again from Dockwell's own copy.
"use strict";

(() => {
  const $ = (sel) => document.querySelector(sel);
  const { pages, rpc } = window.dockwell;
  const held = new Map();  // job -> its assembled pages
  const jobs = new Map();  // job -> the layout under way: { stage, flows, index }
  const telling = new Set();  // jobs assembled whose bundleShown is not yet answered
  let pdfWhenShown = null;  // { job, token, print }: the PDF waiting for its pages

  // Keeps a page's content out of the staging area without losing it.
  function takeOut(list) {
    pages.clearStage();
    return list;
  }

  function follow(job) {
    if (!job || jobs.has(job) || held.has(job)) return;
    jobs.set(job, { stage: "waiting" });
    rpc("bundlePour", { job });
  }

  async function pour(job, work) {
    const state = jobs.get(job);
    if (!state || state.stage !== "waiting") return;
    state.stage = "pouring";
    const flows = work.flows.map((f) => ({ doc: f.doc, blocks: pages.htmlNodes(f.html) }));
    const index = pages.htmlNodes(work.index);
    await pages.imagesReady([...flows.flatMap((f) => f.blocks), ...index]);
    // From here to the end without a wait: no other pouring can come between.
    pages.clearStage();
    state.flows = new Map();
    for (const f of flows) state.flows.set(f.doc, takeOut(pages.flow(f.blocks)));
    state.index = takeOut(pages.flow(index));
    rpc("bundleCounts", {
      job,
      pages: flows.map((f) => state.flows.get(f.doc).length),
      index: state.index.length,
      // Where something ran past a page's bottom edge: document and page.
      cut: flows.flatMap((f, i) => state.flows.get(f.doc).cut.flatMap((page) => [i, page])),
    });
  }

  function pourIndex(job, html) {
    const state = jobs.get(job);
    if (!state || !state.flows) return;
    pages.clearStage();
    state.index = takeOut(pages.flow(pages.htmlNodes(html)));
    rpc("bundleIndex", { job, pages: state.index.length });
  }

  function pageOf(state, entry) {
    if (entry.doc !== undefined) return state.flows.get(entry.doc)[entry.page];
    if (entry.index !== undefined && state.index[entry.index]) return state.index[entry.index];
    const page = pages.newPage();
    const body = pages.bodyOf(page);
    if (entry.cover !== undefined) {
      page.classList.add("cover-page");
      body.innerHTML = entry.cover;
    } else if (entry.scan !== undefined) {
      const box = document.createElement("div");
      box.className = entry.turn ? "scan turned" : "scan";
      box.style.setProperty("--aspect", entry.w / entry.h);
      const img = document.createElement("img");
      Object.assign(img, { src: entry.scan, alt: entry.alt, width: entry.w, height: entry.h });
      box.append(img);
      body.append(box);
    } else if (entry.html !== undefined) {
      page.classList.add(entry.cls);
      body.innerHTML = entry.html;
    }
    return page;
  }

  // Every picture of the pages has arrived (or failed), so what is shown and
  // printed is whole before Dockwell is told the bundle is shown.
  function loaded(list) {
    const waits = [];
    for (const page of list)
      for (const img of page.querySelectorAll("img"))
        if (!img.complete)
          waits.push(new Promise((done) => {
            img.addEventListener("load", done, { once: true });
            img.addEventListener("error", done, { once: true });
          }));
    return Promise.all(waits);
  }

  async function assemble(job, plan) {
    const state = jobs.get(job);
    if (!state || !state.flows) return;
    pages.clearStage();
    const list = takeOut(plan.map((entry) => {
      const page = pageOf(state, entry);
      if (entry.stamps) pages.stamp(page, entry.stamps);
      return page;
    }));
    await loaded(list);
    jobs.delete(job);
    held.set(job, list);
    telling.add(job);
    rpc("bundleShown", { job }).then(() => {
      telling.delete(job);
      // The compile's pages are what the user waits for: unless they have
      // gone on to something else meanwhile, they are brought into view
      // however far down the layout puts them, and the focus goes to "Print
      // bundle" when it is in sight beside them, else to the preview.
      const idle = !document.activeElement || document.activeElement === document.body ||
        document.activeElement.matches("[data-act=compile]");
      const preview = $("#bundle-preview");
      if (!idle || !preview || $("#bundle-pages")?.dataset.job !== job) return;
      preview.scrollIntoView({ block: "start" });
      const print = $("[data-act=printBundle]");
      const box = print?.getBoundingClientRect();
      const inSight = box && !print.disabled && box.top >= 0 && box.bottom <= innerHeight;
      (inSight ? print : preview).focus({ preventScroll: true });
    });
  }

  function fitPages() {
    const box = $("#bundle-pages");
    if (box) box.style.zoom = pages.zoomFor(box.parentElement.clientWidth, 40);
  }

  // After every redraw: follow the case's compile under way, show the pages
  // the preview names (laying them out again when this page lacks them), and
  // let go of pages no longer wanted.
  function sync() {
    follow($("#bundle-status")?.dataset.job);
    const box = $("#bundle-pages");
    if (!box) return;
    const want = box.dataset.job;
    const keep = new Set(box.dataset.keep.split(" ").filter(Boolean));
    for (const job of held.keys()) if (!keep.has(job) && !telling.has(job)) held.delete(job);
    const list = held.get(want);
    if (!want) box.replaceChildren();
    else if (!list) follow(want);
    else if (box.firstElementChild !== list[0]) box.replaceChildren(...list);
    fitPages();
    if (pdfWhenShown && pdfWhenShown.job === want && held.has(want)) {
      const { job, token, print } = pdfWhenShown;
      pdfWhenShown = null;
      savePdf(job, token, print);
    }
  }

  // The bundle as PDF: where the pictures of PDF pages and the index rows
  // stand on each page, in CSS pixels of the A4 page, then the pages printed
  // by the host with those pictures left out; Dockwell puts the originals in
  // their places. A host that cannot print to a file (a browser on a
  // computer without a display) says so, and a print is then the preview's.
  async function savePdf(job, token, print) {
    // Only the window prints a file: a browser prints the preview, without
    // sending its pages anywhere first.
    const inWindow = location.protocol === "app:";
    if (print && !inWindow) {
      rpc("bundlePdfUnavailable", { token });
      return window.dockwell.print(false);
    }
    const list = held.get(job);
    const marks = list.map((page) => {
      const origin = page.getBoundingClientRect();
      const scale = origin.width / 794;
      const box = (el) => {
        const r = el.getBoundingClientRect();
        return [r.left - origin.left, r.top - origin.top, r.width, r.height]
          .map((n) => Math.round((n / scale) * 100) / 100);
      };
      const mark = {};
      const picture = page.querySelector(".scan img");
      if (picture) mark.picture = box(picture);
      const rows = [...page.querySelectorAll("tr[data-doc]")].map((tr) => [...box(tr), Number(tr.dataset.doc)]);
      if (rows.length) mark.rows = rows;
      return mark;
    });
    await rpc("bundlePdfMarks", { token, marks: JSON.stringify(marks) });
    document.body.classList.add("pdf-pages");
    // The window prints its own view; Dockwell in a browser prints the
    // pages it is sent, as they are laid out here.
    const send = inWindow ? {}
      : { headers: { "Content-Type": "text/html" }, body: list.map((page) => page.outerHTML).join("") };
    const res = await fetch(`/print-pdf/${token}`, { method: "POST", ...send }).catch(() => null);
    document.body.classList.remove("pdf-pages");
    if (res?.ok) return rpc("bundlePdfPrinted", { token });
    // A host without the route (a browser) cannot make the PDF; one with it
    // tried and failed.
    const failed = res && res.status !== 404;
    rpc("bundlePdfUnavailable", failed ? { token, failed: "1" } : { token });
    if (!failed && print) window.dockwell.print(false);
  }

  function onWork(work) {
    const { job } = work;
    if (work.pdf) {
      // Pages this page has not laid out (after a reload) are laid out first.
      pdfWhenShown = { job, token: work.pdf, print: Boolean(work.print) };
      return sync();
    }
    if (work.status !== undefined) {
      const line = $("#bundle-status");
      if (line && line.dataset.job === job) line.textContent = work.status;
    } else if (work.phase !== undefined) {
      if (jobs.get(job)?.stage !== "waiting") return;
      rpc("bundlePour", { job });
      if (work.phase === "failed") jobs.delete(job);
    } else if (work.gone) jobs.delete(job);
    else if (work.pour) pour(job, work.pour);
    else if (work.index !== undefined) pourIndex(job, work.index);
    else if (work.plan) assemble(job, work.plan);
  }

  window.dockwell.engines.bundle = onWork;
  window.dockwell.afterApply.push(sync);
  window.addEventListener("resize", fitPages);
})();
