// The A4 pagination engine in Chromium: the page's geometry, pouring blocks
// (the oversized block, one empty page, no keep-with-next), tables split by
// rows with their head and attributes on every part, lists split by items,
// and what htmlNodes removes and wraps.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page;

before(async () => {
  dw = await startDockwell();
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});

after(async () => {
  await browser?.close();
  await dw?.stop();
});

// Pours `html` and describes each page: the tag of each block in its body
// (with a table's rows and a list's items counted), and whether the body
// overflows.
function pour(html) {
  return page.evaluate((html) => {
    const { pages } = window.dockwell;
    pages.clearStage();
    const list = pages.flow(pages.htmlNodes(html));
    const out = list.map((p) => {
      const body = pages.bodyOf(p);
      return {
        blocks: [...body.children].map((b) => {
          if (b.tagName === "TABLE")
            return `table[${b.tHead ? b.tHead.rows.length : 0}+${b.tBodies[0]?.rows.length ?? 0}]`;
          if (b.tagName === "UL" || b.tagName === "OL")
            return `${b.tagName.toLowerCase()}[${b.children.length}]${b.start > 1 ? "@" + b.start : ""}`;
          return b.tagName.toLowerCase() + (b.id ? "#" + b.id : "");
        }),
        over: pages.over(body),
      };
    });
    pages.clearStage();
    return out;
  }, html);
}

const para = (id, lines = 1) => `<p id="${id}">${"Line of text. ".repeat(12 * lines)}</p>`;
const tall = (id, px) => `<div id="${id}" style="height:${px}px"></div>`;

test("a page is A4 with its slots, and its body 174 mm by 251 mm", async () => {
  const box = await page.evaluate(() => {
    const { pages } = window.dockwell;
    const p = pages.newPage();
    const body = pages.bodyOf(p).getBoundingClientRect();
    const rect = p.getBoundingClientRect();
    const slots = [...p.querySelectorAll(".pg-head > *, .pg-foot > *")].map((e) => e.className);
    const style = getComputedStyle(p);
    const out = { w: rect.width, h: rect.height, bw: body.width, bh: body.height, slots,
                  bg: style.backgroundColor, ink: style.color };
    pages.clearStage();
    return out;
  });
  const mm = 96 / 25.4;
  assert.ok(Math.abs(box.w - 210 * mm) < 0.5, `width ${box.w}`);
  assert.ok(Math.abs(box.h - 297 * mm) < 0.5, `height ${box.h}`);
  assert.ok(Math.abs(box.bw - 174 * mm) < 0.5, `body width ${box.bw}`);
  assert.ok(Math.abs(box.bh - 251 * mm) < 0.5, `body height ${box.bh}`);
  assert.deepEqual(box.slots, ["pg-l", "pg-no", "pg-fl", "pg-fr"]);
  assert.equal(box.bg, "rgb(255, 255, 255)");
  assert.equal(box.ink, "rgb(17, 17, 17)");
});

test("paper stays white in the dark palette", async () => {
  await page.emulateMedia({ colorScheme: "dark" });
  const bg = await page.evaluate(() => {
    const { pages } = window.dockwell;
    const p = pages.newPage();
    const out = getComputedStyle(p).backgroundColor + " " + getComputedStyle(p).color;
    pages.clearStage();
    return out;
  });
  await page.emulateMedia({ colorScheme: "light" });
  assert.equal(bg, "rgb(255, 255, 255) rgb(17, 17, 17)");
});

test("no blocks, or only white space and comments, give one empty page", async () => {
  for (const html of ["", "  \n\t ", "<!-- a comment -->  <!-- another -->"])
    assert.deepEqual(await pour(html), [{ blocks: [], over: false }], JSON.stringify(html));
});

test("text at the top level becomes a paragraph; script and style never show", async () => {
  const pages = await pour(
    "Loose words<script>window.ran = 1</script><style>p{color:red}</style>" +
      "<div>kept<script>window.ran = 2</script><iframe></iframe><object></object>" +
      "<embed><link rel=stylesheet href=x></div>   ",
  );
  assert.deepEqual(pages, [{ blocks: ["p", "div"], over: false }]);
  const inner = await page.evaluate(() => {
    const nodes = window.dockwell.pages.htmlNodes("<div>kept<script>1</script><iframe></iframe></div>");
    return nodes[0].innerHTML;
  });
  assert.equal(inner, "kept");
  assert.equal(await page.evaluate(() => window.ran), undefined);
});

test("a block that does not fit moves whole to the next page; no keep-with-next", async () => {
  const pages = await pour(tall("a", 600) + "<h2 id=h>Heading</h2>" + tall("b", 600));
  assert.deepEqual(pages.map((p) => p.blocks), [["div#a", "h2#h"], ["div#b"]]);
  assert.ok(pages.every((p) => !p.over));
});

test("a closing note that would stand alone on a page brings the block before it along", async () => {
  const note = '<p id=note class="keep-with-prev">Send the WHT credit note to us.</p>';
  // The body is ~949 px tall: the note does not fit after 600 + 330.
  const kept = await pour(tall("a", 600) + tall("box", 330) + note);
  assert.deepEqual(kept.map((p) => p.blocks), [["div#a"], ["div#box", "p#note"]]);
  assert.ok(kept.every((p) => !p.over));
  // Where it fits, and for a block without the mark, nothing moves.
  const fits = await pour(tall("a", 600) + tall("box", 200) + note);
  assert.deepEqual(fits.map((p) => p.blocks), [["div#a", "div#box", "p#note"]]);
  const plain = await pour(tall("a", 600) + tall("box", 330) + para("after"));
  assert.deepEqual(plain.map((p) => p.blocks), [["div#a", "div#box"], ["p#after"]]);
  // Alone on its page before, the block before stays: no page is left empty.
  const alone = await pour(tall("box", 930) + note);
  assert.deepEqual(alone.map((p) => p.blocks), [["div#box"], ["p#note"]]);
});

test("a block taller than a page that cannot be split is scaled onto a page of its own, and no empty page follows it", async () => {
  const middle = await pour(para("a") + tall("big", 2000) + para("b"));
  assert.deepEqual(middle.map((p) => p.blocks), [["p#a"], ["div#big"], ["p#b"]]);
  assert.equal(middle[1].over, false);  // scaled down, nothing cut
  const last = await pour(para("a") + tall("big", 2000));
  assert.deepEqual(last.map((p) => p.blocks), [["p#a"], ["div#big"]]);
});

test("a table of 60 rows splits by rows, each part with the head row and the table's attributes", async () => {
  const rows = Array.from({ length: 60 }, (_, i) => `<tr><td>${i + 1}</td><td>${"Cell text ".repeat(6)}</td></tr>`).join("");
  const html = `<p>Before</p><table class="ledger" style="font-size:10pt" data-x="1"><thead><tr><th>No</th><th>Entry</th></tr></thead><tbody>${rows}</tbody></table><p id=after>After</p>`;
  const parts = await page.evaluate((html) => {
    const { pages } = window.dockwell;
    pages.clearStage();
    const list = pages.flow(pages.htmlNodes(html));
    const out = list.map((p) =>
      [...pages.bodyOf(p).querySelectorAll("table")].map((t) => ({
        cls: t.className,
        style: t.getAttribute("style"),
        x: t.dataset.x,
        head: t.tHead?.rows[0]?.textContent,
        first: t.tBodies[0].rows[0]?.cells[0].textContent,
        count: t.tBodies[0].rows.length,
        over: pages.over(pages.bodyOf(p)),
      })));
    pages.clearStage();
    return out;
  }, html);
  const tables = parts.flat();
  assert.ok(tables.length >= 2, `${tables.length} parts`);
  assert.equal(tables.reduce((n, t) => n + t.count, 0), 60);
  let next = 1;
  for (const t of tables) {
    assert.equal(t.cls, "ledger");
    assert.equal(t.style, "font-size:10pt");
    assert.equal(t.x, "1");
    assert.equal(t.head, "NoEntry");
    assert.equal(Number(t.first), next);  // rows in order, none lost or cut
    assert.equal(t.over, false);
    next += t.count;
  }
});

// Each page of a split table is as full as it can be: the next part's first
// row would not fit on it, even where what follows the rows (a thick bottom
// border) takes room of its own; a row taller than a page stands alone.
test("a table breaks where the next row would not fit; a row taller than a page stands alone", async () => {
  const row = (i, px = 0) => `<tr><td${px ? ` style="height:${px}px"` : ""}>${i}</td><td>${"Cell text ".repeat(6)}</td></tr>`;
  const cases = [
    { name: "thick border", table: `<table style="border-bottom:30mm solid black"><thead><tr><th>No</th></tr></thead><tbody>${Array.from({ length: 60 }, (_, i) => row(i + 1)).join("")}</tbody></table>` },
    { name: "tall row", table: `<table><tbody>${[1, 2, 3].map((i) => row(i)).join("")}${row(4, 1200)}${[5, 6, 7].map((i) => row(i)).join("")}</tbody></table>` },
  ];
  for (const { name, table } of cases) {
    const parts = await page.evaluate((html) => {
      const { pages } = window.dockwell;
      pages.clearStage();
      const list = pages.flow(pages.htmlNodes(html));
      const out = list.map((p, i) => {
        const t = pages.bodyOf(p).querySelector("table");
        const rows = [...t.tBodies[0].rows].map((r) => r.cells[0].textContent);
        const over = pages.over(pages.bodyOf(p));
        let nextFits = null;
        if (i + 1 < list.length) {
          const next = pages.bodyOf(list[i + 1]).querySelector("tbody").rows[0].cloneNode(true);
          t.tBodies[0].append(next);
          nextFits = !pages.over(pages.bodyOf(p));
          next.remove();
        }
        return { rows, over, nextFits };
      });
      pages.clearStage();
      return out;
    }, table);
    const all = parts.flatMap((p) => p.rows);
    assert.deepEqual(all, all.map((_, i) => String(i + 1)), `${name}: every row once, in order`);
    for (const p of parts) assert.notEqual(p.nextFits, true, `${name}: a page that could hold the next row`);
    if (name === "tall row")
      assert.deepEqual(parts.map((p) => [p.rows.join(","), p.over]), [["1,2,3", false], ["4", true], ["5,6,7", false]]);
    else assert.ok(parts.length >= 2 && parts.every((p) => !p.over), name);
  }
});

test("a table of one row that does not fit moves whole, like any block", async () => {
  const pages = await pour(tall("a", 800) + `<table><tr><td style="height:200px">One row</td></tr></table>`);
  assert.deepEqual(pages.map((p) => p.blocks), [["div#a"], ["table[0+1]"]]);
});

test("a table whose first row does not fit beside what the page holds starts on a fresh page", async () => {
  const pages = await pour(
    tall("a", 800) +
      `<table><thead><tr><th>Head</th></tr></thead><tbody><tr><td style="height:200px">1</td></tr><tr><td>2</td></tr></tbody></table>`,
  );
  assert.deepEqual(pages.map((p) => p.blocks), [["div#a"], ["table[1+2]"]]);
});

test("a list of 50 items splits by items, a numbered one counting on", async () => {
  const items = Array.from({ length: 50 }, (_, i) => `<li>Item ${i + 1} ${"word ".repeat(12)}</li>`).join("");
  for (const tag of ["ul", "ol"]) {
    const pages = await pour(`<${tag} class="points">${items}</${tag}>`);
    const parts = pages.map((p) => p.blocks[0]);
    assert.ok(parts.length >= 2, parts.join());
    const counts = parts.map((b) => Number(b.match(/\[(\d+)\]/)[1]));
    assert.equal(counts.reduce((a, b) => a + b, 0), 50);
    if (tag === "ol") assert.equal(parts[1], `ol[${counts[1]}]@${counts[0] + 1}`);
    assert.ok(pages.every((p) => !p.over));
  }
});

test("a table wider than the page is set sideways and scaled to fit; pictures shrink to its width", async () => {
  const widths = await page.evaluate(async () => {
    const { pages } = window.dockwell;
    const blocks = pages.htmlNodes(
      '<p>Before</p><table style="width:2000px"><tr><td>wide</td></tr></table>' +
        '<img src="data:image/svg+xml,%3Csvg xmlns=%22http://www.w3.org/2000/svg%22 width=%223000%22 height=%22600%22/%3E">',
    );
    await pages.imagesReady(blocks);
    pages.clearStage();
    const list = pages.flow(blocks);
    const rect = (el) => el.getBoundingClientRect();
    const out = list.map((p) => {
      const body = pages.bodyOf(p);
      const table = body.querySelector("table");
      const img = body.querySelector("img");
      return {
        sideways: p.classList.contains("sideways"),
        table: table && rect(table).left >= rect(body).left - 1 && rect(table).right <= rect(body).right + 1 &&
          rect(table).top >= rect(body).top - 1 && rect(table).bottom <= rect(body).bottom + 1,
        img: img && Math.abs(rect(img).width - rect(body).width) < 1,
      };
    });
    pages.clearStage();
    return out;
  });
  assert.deepEqual(widths, [
    { sideways: false, table: null, img: null },
    { sideways: true, table: true, img: null },
    { sideways: false, table: null, img: true },
  ]);
});
