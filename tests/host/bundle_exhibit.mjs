// The PDF exhibit the bundle PDF tests file into the sample case: a
// portrait page of typed text, a landscape page, and, given a JPEG (its
// bytes and size), a scanned page holding that picture as it is.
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
