// What the bundle PDF tests share: the PDF exhibit they file into the
// sample case (a portrait page of typed text, a landscape page, and, given
// a JPEG (its bytes and size), a scanned page holding that picture as it
// is), and the checks of the file made from it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pdfText } from "../../e2e/harness.mjs";

export function exhibit(scan) {
  const page = (w, h, resources, contents) =>
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${w} ${h}] /Resources ${resources} /Contents ${contents} 0 R >>`;
  const stream = (s, dict = "") => `<< /Length ${s.length}${dict} >>\nstream\n${s}\nendstream`;
  const fonts = "<< /Font << /F1 6 0 R >> >>";
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    `<< /Type /Pages /Kids [3 0 R 4 0 R${scan ? " 5 0 R" : ""}] /Count ${scan ? 3 : 2} >>`,
    page(595, 842, fonts, 7),
    page(842, 595, fonts, 7),
    scan ? page(595, 842, "<< /XObject << /Im1 8 0 R >> >>", 9) : "<< >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    stream("BT /F1 14 Tf 60 760 Td (Original typed exhibit page) Tj ET"),
  ];
  if (scan) {
    objects.push(stream(scan.jpeg.toString("latin1"),
      ` /Type /XObject /Subtype /Image /Width ${scan.width} /Height ${scan.height} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode`));
    objects.push(stream("q 595 0 0 842 0 0 cm /Im1 Do Q"));
  }
  return Buffer.from(pdfText(objects), "latin1");
}

const pageText = (file, k) =>
  execFileSync("pdftotext", ["-f", String(k), "-l", String(k), "-layout", file, "-"]).toString();

// The sheets of `file` against the preview's stamps, one per page: as many,
// A4, each showing its stamp at the head, and the exhibit's typed text on
// one of them, as text.
export function assertSheets(file, stamps) {
  const info = execFileSync("pdfinfo", [file]).toString();
  assert.match(info, new RegExp(`^Pages:\\s+${stamps.length}$`, "m"), info);
  assert.match(info, /^Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)/m);
  for (let k = 2; k <= stamps.length; ++k) {
    const head = pageText(file, k).split("\n").find((line) => line.trim()) ?? "";
    assert.match(head, new RegExp(`\\b${stamps[k - 1]}\\s*$`), `page ${k}: ${head}`);
  }
  const withExhibit = stamps.map((_, i) => i + 1).filter((k) => /Original typed exhibit page/.test(pageText(file, k)));
  assert.equal(withExhibit.length, 1);
  return info;
}

// The bundle PDF as a court's e-filing portal reads it: qpdf finds nothing
// wrong, its sheets are the preview's (assertSheets), every index row links
// to the page whose stamp its reference (`refs`) starts with, and the
// outline has the cover, the index and the tabs with their documents.
export function assertBundlePdf(file, stamps, refs) {
  execFileSync("qpdf", ["--check", file]);
  const info = assertSheets(file, stamps);
  const json = JSON.parse(execFileSync("qpdf", ["--json=2", "--json-key=qpdf", "--json-key=pages", file]).toString());
  const objects = json.qpdf[1];
  const pageRefs = json.pages.map((p) => p.object);
  const value = (ref) => objects[`obj:${ref}`].value;
  const targets = pageRefs.flatMap((ref) => {
    const annots = value(ref)["/Annots"];
    if (!annots) return [];
    return (Array.isArray(annots) ? annots : value(annots)).map((a) => pageRefs.indexOf(value(a)["/Dest"][0]));
  });
  assert.deepEqual(targets.map((t) => stamps[t]), refs.map((r) => r.split(/\D/)[0]));
  const outline = execFileSync("qpdf", ["--json", "--json-key=outlines", file]).toString();
  for (const title of ["Cover", "Index", "Tab A: Originating processes and pleadings", "Tab C: Exhibits and documents",
    "Exhibit / document (Site plan exhibit)"])
    assert.ok(outline.includes(title), `${title} in ${outline.slice(0, 400)}`);
  return info;
}
