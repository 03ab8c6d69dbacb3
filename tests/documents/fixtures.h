// Small documents made in memory for the reader tests and benchmarks: zip
// packages (.docx, .xlsx), PDF files written object by object, and legacy
// .xls workbooks (a BIFF8 stream in an OLE compound file).
#pragma once

#include <turbojpeg.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace dw::fixtures {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A zip of `parts` (name, content), deflated, or stored when `store` is set.
inline std::string zipOf(const Parts& parts, bool store = false) {
  // The archive is written into a libzip memory source and then read back from it, so no temporary
  // file is needed.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close releases the archive's hold on the source. This extra reference keeps the finished
  // bytes readable afterwards, and zip_source_free below gives it up.
  zip_source_keep(buffer);
  zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : parts) {
    // The final 0 leaves ownership of the bytes with the caller. libzip reads them when the
    // archive is closed, so `parts` has to stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    // A later part with the same name replaces the earlier one, which lets a caller of docxOf
    // override a default part through `extra`.
    zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
    if (store) zip_set_file_compression(z, index, ZIP_CM_STORE, 0);
  }
  // The compressing and writing happen here; until this call the buffer holds no archive.
  zip_close(z);
  zip_source_open(buffer);
  // Seeking to the end gives the size for the output string, and the seek back to the start has to
  // come before the read.
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

// Body, styles and numbering fragments use these prefixes without declaring them, so the root
// element that wraps them must carry the declarations.
inline const char* kWordNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// Builds a relationships part from (id, "type|target") pairs: "officeDocument|word/document.xml"
// gives a Type ending in /officeDocument and the Target word/document.xml. Values go in without
// escaping.
inline std::string relsOf(const std::vector<std::pair<std::string, std::string>>& rels) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& [id, typeAndTarget] : rels) {
    // With no bar in the string, npos + 1 wraps round to 0 and the whole string serves as both
    // type and target.
    size_t bar = typeAndTarget.find('|');
    xml += "<Relationship Id=\"" + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           typeAndTarget.substr(0, bar) + "\" Target=\"" + typeAndTarget.substr(bar + 1) + "\"/>";
  }
  return xml + "</Relationships>";
}

// A .docx whose body holds `bodyXml` (paragraphs and tables with the w:
// prefix), with optional styles and numbering parts and extra parts (media);
// `bodyRels` are the body's relationships (id, "type|target").
inline std::string docxOf(const std::string& bodyXml, const std::string& stylesXml = "",
                          const std::string& numberingXml = "",
                          const std::vector<std::pair<std::string, std::string>>& bodyRels = {},
                          const Parts& extra = {}) {
  Parts parts = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels", relsOf({{"rId1", "officeDocument|word/document.xml"}})},
      {"word/document.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document ") +
                                kWordNs + "><w:body>" + bodyXml + "</w:body></w:document>"},
  };
  // An empty argument leaves the part out altogether, so a document without styles can be tested.
  // No relationship is added for styles or numbering here; a caller that wants one passes it in
  // `bodyRels`.
  if (!stylesXml.empty())
    parts.push_back(
        {"word/styles.xml", std::string("<w:styles ") + kWordNs + ">" + stylesXml + "</w:styles>"});
  if (!numberingXml.empty())
    parts.push_back({"word/numbering.xml", std::string("<w:numbering ") + kWordNs + ">" +
                                               numberingXml + "</w:numbering>"});
  if (!bodyRels.empty()) parts.push_back({"word/_rels/document.xml.rels", relsOf(bodyRels)});
  // Extra parts go last so that they win over a default part of the same name in zipOf.
  parts.insert(parts.end(), extra.begin(), extra.end());
  return zipOf(parts);
}

// A paragraph of plain runs.
inline std::string para(const std::string& text) {
  // Without xml:space="preserve" a reader may drop spaces at either end of the run. The text is
  // inserted as it stands, so any markup in it becomes part of the document.
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// One worksheet for xlsxOf. Its place in the vector decides its number, and all three strings are
// inserted as raw XML text.
struct XlsxSheet {
  std::string name;
  std::string sheetData;   // the <row> elements
  std::string after = "";  // elements after sheetData, such as <mergeCells>
};

// An .xlsx of `sheets`, with shared strings, the cellXfs of `styles` (their
// <xf> elements) and custom number formats.
inline std::string xlsxOf(const std::vector<XlsxSheet>& sheets,
                          const std::vector<std::string>& sharedStrings = {},
                          const std::string& cellXfs = "<xf numFmtId=\"0\"/>",
                          const std::string& numFmts = "", bool date1904 = false) {
  const std::string ns =
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  std::string book =
      "<workbook " + ns + ">" + (date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>";
  // The ids rIdS and rIdT cannot clash with the sheets' own ids, which are rId followed by a
  // number.
  std::vector<std::pair<std::string, std::string>> rels = {
      {"rIdS", "sharedStrings|sharedStrings.xml"}, {"rIdT", "styles|styles.xml"}};
  Parts parts;
  for (size_t i = 0; i < sheets.size(); ++i) {
    // The same number ties three places together: the second sheet gets sheetId 2 and r:id rId2 in
    // the workbook, and rId2 leads to worksheets/sheet2.xml, a path relative to xl/.
    std::string n = std::to_string(i + 1);
    book += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels.push_back({"rId" + n, "worksheet|worksheets/sheet" + n + ".xml"});
    parts.push_back({"xl/worksheets/sheet" + n + ".xml", "<worksheet " + ns + "><sheetData>" +
                                                             sheets[i].sheetData + "</sheetData>" +
                                                             sheets[i].after + "</worksheet>"});
  }
  book += "</sheets></workbook>";
  std::string sst = "<sst " + ns + ">";
  // Cells refer to shared strings by position from 0, so the order of `sharedStrings` is part of
  // what a test sets up.
  for (const auto& s : sharedStrings) sst += "<si><t xml:space=\"preserve\">" + s + "</t></si>";
  sst += "</sst>";
  parts.push_back({"[Content_Types].xml", "<Types/>"});
  parts.push_back({"_rels/.rels", relsOf({{"rId1", "officeDocument|xl/workbook.xml"}})});
  parts.push_back({"xl/workbook.xml", book});
  parts.push_back({"xl/_rels/workbook.xml.rels", relsOf(rels)});
  parts.push_back({"xl/sharedStrings.xml", sst});
  // A cell's s attribute is a position in cellXfs. The default argument supplies a single format,
  // number 0, so cells without a style still have an entry to use.
  parts.push_back({"xl/styles.xml", "<styleSheet " + ns + "><numFmts>" + numFmts +
                                        "</numFmts><cellXfs>" + cellXfs +
                                        "</cellXfs></styleSheet>"});
  return zipOf(parts);
}

// A JPEG of a grey page with darker stripes, `width` x `height` pixels.
inline std::string grayJpeg(int width, int height, int quality = 75) {
  // One byte per pixel, row after row with no padding. The size is worked out in size_t so that a
  // large page does not overflow int.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = static_cast<unsigned char>(
          (y / 24) % 3 == 0 && x % 7 < 5 ? 40 + (x * 13 + y * 7) % 50 : 235 + (x ^ y) % 20);
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // `out` starts as null, so TurboJPEG allocates the buffer itself. It must be released with
  // tjFree, after the bytes have been copied into the string.
  tjCompress2(h, pixels.data(), width, 0, height, TJPF_GRAY, &out, &size, TJSAMP_GRAY, quality, 0);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  tjDestroy(h);
  return jpeg;
}

// One page of a hand-written PDF: lines of Helvetica text from the top, or a
// full-page picture (a grey or colour JPEG, as a scanner makes).
struct PdfPage {
  std::vector<std::string> lines;
  std::string jpeg = "";
  // The size and colour mode are copied into the image dictionary, so they have to agree with the
  // JPEG itself.
  int jpegWidth = 0, jpegHeight = 0;
  bool colour = false;
  int widthPt = 595, heightPt = 842;  // A4
};

// Brackets delimit a PDF string and a backslash starts an escape, so each gets a backslash in
// front: a(b) becomes a\(b\).
inline std::string pdfEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A PDF of `pages` (A4). With `encrypted`, it carries a standard security
// handler whose user password is not empty, so it cannot be opened.
inline std::string pdfOf(const std::vector<PdfPage>& pages, bool encrypted = false) {
  // An object's number is its place in this vector plus one, so right after a push_back size() is
  // the number of the new object. Numbers 1 to 3 are fixed as catalog, page tree and font, because
  // other objects refer to them by those numbers.
  std::vector<std::string> objects;  // object i+1
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("");  // the page tree, filled in below
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  std::string kids;
  for (const auto& page : pages) {
    std::string content, resources = "/Font << /F1 3 0 R >>";
    if (!page.jpeg.empty()) {
      objects.push_back(
          "<< /Type /XObject /Subtype /Image /Width " + std::to_string(page.jpegWidth) +
          " /Height " + std::to_string(page.jpegHeight) + " /ColorSpace /" +
          (page.colour ? "DeviceRGB" : "DeviceGray") +
          " /BitsPerComponent 8 /Filter /DCTDecode /Length " + std::to_string(page.jpeg.size()) +
          " >>\nstream\n" + page.jpeg + "\nendstream");
      resources += " /XObject << /Im1 " + std::to_string(objects.size()) + " 0 R >>";
      // An image is drawn in a unit square, which cm stretches to the page size. q and Q keep that
      // scaling away from any text drawn after it.
      content = "q " + std::to_string(page.widthPt) + " 0 0 " + std::to_string(page.heightPt) +
                " 0 0 cm /Im1 Do Q\n";
    }
    if (!page.lines.empty()) {
      // PDF measures y from the bottom edge, so the first line of an A4 page sits at 842 - 52 =
      // 790. TL sets the 14 pt step that T* moves down by after each line.
      content += "BT /F1 11 Tf 14 TL 56 " + std::to_string(page.heightPt - 52) + " Td\n";
      for (const auto& line : page.lines) content += "(" + pdfEscape(line) + ") Tj T*\n";
      content += "ET\n";
    }
    // A content stream is written even for a page with neither text nor picture, which makes a
    // valid blank page with a length of 0.
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
    size_t contentId = objects.size();
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                      std::to_string(page.widthPt) + " " + std::to_string(page.heightPt) +
                      "] /Resources << " + resources + " >> /Contents " +
                      std::to_string(contentId) + " 0 R >>");
    // Page objects alone go into the kids list. A first page of plain text uses object 4 for its
    // content and 5 for the page, so it adds "5 0 R".
    kids += std::to_string(objects.size()) + " 0 R ";
  }
  // The page tree can be filled in only now that the page numbers are known; it keeps the number 2
  // that each page names as its parent.
  objects[1] =
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  std::string trailerExtra;
  if (encrypted) {
    // 64 hex digits make the 32 bytes that /O and /U each need. They are filler, so the check of
    // an empty user password fails.
    objects.push_back("<< /Filter /Standard /V 1 /R 2 /O <" + std::string(64, 'A') + "> /U <" +
                      std::string(64, 'B') + "> /P -4 >>");
    // The standard handler uses the first /ID string when it derives the key, so an encrypted file
    // needs one.
    trailerExtra = " /Encrypt " + std::to_string(objects.size()) + " 0 R /ID [<" +
                   std::string(32, '1') + "> <" + std::string(32, '1') + ">]";
  }
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is added, because the cross-reference table must point
    // at the first digit of its number. The header takes 15 bytes, so object 1 starts at 15.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char line[32];
    // Each entry must be exactly 20 bytes, including the space before the newline, because readers
    // find entries by multiplying. Offset 15 gives "0000000015 00000 n".
    snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    pdf += line;
  }
  // /Size counts entry 0 as well, hence the extra one. startxref gives the position of the word
  // xref, taken before the table was added.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailerExtra +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A cell of a legacy workbook: text, or a number shown with built-in format
// `format` (14 is a date).
struct XlsCell {
  // Counted from 0, as the file stores them.
  int row, column;
  // A non-empty text takes precedence; `number` and `format` are used when it is empty.
  std::string text;
  double number = 0;
  int format = 0;
};

namespace biff {
// Low byte first, as BIFF and compound files store numbers: 0x0809 is written as 09 08.
inline void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}
// A record is a 16-bit type, a 16-bit length and the data. Nothing is split over further records,
// so the data must stay small.
inline std::string record(unsigned type, const std::string& data) {
  std::string r;
  put16(r, type);
  put16(r, static_cast<unsigned>(data.size()));
  return r + data;
}
inline std::string bof(unsigned kind) {
  std::string d;
  put16(d, 0x0600);
  put16(d, kind);
  put16(d, 0x0DBB);
  put16(d, 0x07CC);
  put32(d, 0);
  put32(d, 6);
  return record(0x0809, d);
}
}  // namespace biff

// An OLE compound file (the container of .xls and .doc files) holding
// `streams` at its root, each padded to 4096 bytes so that none goes into the
// mini stream: header, one FAT sector, the directory, then the streams.
inline std::string compoundFileOf(const Parts& streams) {
  using namespace biff;
  // Builds a directory entry of 128 bytes, so four fill a 512-byte sector. The name takes 64 bytes
  // in UTF-16, and its stored length counts bytes with the closing zero: "Workbook" gives (8 + 1)
  // x 2 = 18.
  auto entry = [](const std::string& name, int type, uint32_t right, uint32_t child, uint32_t start,
                  uint32_t size) {
    std::string e;
    for (char c : name) put16(e, static_cast<unsigned char>(c));
    e.resize(64, '\0');
    put16(e, name.empty() ? 0 : static_cast<unsigned>(name.size() + 1) * 2);
    e += static_cast<char>(type);
    e += '\1';
    put32(e, 0xFFFFFFFF);
    put32(e, right);
    put32(e, child);
    e += std::string(36, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
  };
  // The root's children hang as a chain of right siblings.
  size_t dirSectors = (streams.size() + 1 + 3) / 4;
  // Entry 0 is the root, and its child is entry 1, the first stream. The sector count above
  // includes the root and rounds up: two streams need one directory sector, four need two.
  std::string dir = entry("Root Entry", 5, 0xFFFFFFFF, 1, 0xFFFFFFFE, 0), data, fat;
  // The FAT has one entry per sector, and its own sector 0 comes first. One FAT sector holds 128
  // entries, so the FAT, directory and streams together must fit in 128 sectors, 64 KiB.
  put32(fat, 0xFFFFFFFD);
  // Directory sector i is file sector i + 1, so it links to i + 2; the last one gets the
  // end-of-chain mark.
  for (size_t i = 0; i < dirSectors; ++i)
    put32(fat, i + 1 < dirSectors ? static_cast<uint32_t>(i + 2) : 0xFFFFFFFE);
  for (size_t i = 0; i < streams.size(); ++i) {
    std::string stream = streams[i].second;
    if (stream.size() < 4096) stream.resize(4096, '\0');
    // Streams start after the FAT and the directory. With one directory sector the first stream
    // starts at sector 2, and if it has 4096 bytes it fills 8 sectors, so the next starts at 10.
    uint32_t first = static_cast<uint32_t>(1 + dirSectors + data.size() / 512);
    size_t sectors = (stream.size() + 511) / 512;
    // Stream i is entry i + 1, so its right sibling, the next stream, is entry i + 2.
    dir += entry(streams[i].first, 2,
                 i + 1 < streams.size() ? static_cast<uint32_t>(i + 2) : 0xFFFFFFFF, 0xFFFFFFFF,
                 first, static_cast<uint32_t>(stream.size()));
    for (size_t k = 0; k < sectors; ++k)
      put32(fat, k + 1 < sectors ? static_cast<uint32_t>(first + k + 1) : 0xFFFFFFFE);
    // Filling the last sector keeps data.size() a multiple of 512, on which the next stream's
    // start depends. The directory entry keeps the size from before this step.
    stream.resize(sectors * 512, '\0');
    data += stream;
  }
  while (dir.size() < dirSectors * 512) dir += entry("", 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0);
  while (fat.size() < 512) put32(fat, 0xFFFFFFFF);

  // The header takes the first 512 bytes and is not counted as a sector, so sector n starts at (n
  // + 1) x 512.
  std::string header;
  header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0');
  put16(header, 0x003E);
  put16(header, 0x0003);
  put16(header, 0xFFFE);
  // Sector sizes are stored as powers of two: 9 here means 512 bytes, and the 6 below means 64
  // bytes for the mini stream.
  put16(header, 9);
  put16(header, 6);
  header += std::string(6, '\0');
  put32(header, 0);
  put32(header, 1);  // FAT sectors
  put32(header, 1);  // first directory sector
  put32(header, 0);
  put32(header, 4096);        // mini stream cutoff
  put32(header, 0xFFFFFFFE);  // no mini FAT
  put32(header, 0);
  put32(header, 0xFFFFFFFE);  // no DIFAT sectors
  put32(header, 0);
  put32(header, 0);  // the FAT is sector 0
  while (header.size() < 512) put32(header, 0xFFFFFFFF);
  // The order must match the sector numbers given out above: FAT at 0, directory from 1, then the
  // streams.
  return header + fat + dir + data;
}

// An .xls (BIFF8) with one sheet of `cells`.
inline std::string xlsOf(const std::string& sheetName, const std::vector<XlsCell>& cells) {
  using namespace biff;
  // Strings are gathered in cell order and repeats are kept, so the n-th text cell uses string n.
  // The sheet loop below counts on this, and it is why the total and distinct counts are equal.
  std::vector<std::string> strings;
  for (const auto& c : cells)
    if (!c.text.empty()) strings.push_back(c.text);
  std::string sst;
  put32(sst, static_cast<uint32_t>(strings.size()));
  put32(sst, static_cast<uint32_t>(strings.size()));
  for (const auto& s : strings) {
    put16(sst, static_cast<unsigned>(s.size()));
    // A zero flag means one byte per character, so the length in bytes is also the length in
    // characters.
    sst += '\0';
    sst += s;
  }
  std::string globals =
      bof(0x0005) + record(0x0042, "\xE4\x04") + record(0x0022, std::string(2, '\0'));
  // This makes format record 0 for plain cells and 1 for dates. Cells pick one by position, so the
  // order of the two matters.
  for (int format : {0, 14}) {
    std::string xf;
    put16(xf, 0);
    put16(xf, static_cast<unsigned>(format));
    xf += std::string(16, '\0');
    globals += record(0x00E0, xf);
  }
  globals += record(0x00FC, sst);
  std::string boundSheetData;
  put32(boundSheetData, 0);  // the sheet's offset, set below
  boundSheetData += '\0';
  boundSheetData += '\0';
  boundSheetData += static_cast<char>(sheetName.size());
  boundSheetData += '\0';
  boundSheetData += sheetName;
  size_t boundAt = globals.size();
  // The globals must be complete before their size is taken, since the sheet begins right after
  // them.
  globals += record(0x0085, boundSheetData) + record(0x000A, "");
  uint32_t sheetOffset = static_cast<uint32_t>(globals.size());
  // The extra 4 skips the record's type and length, so the offset lands on the first field of its
  // data.
  memcpy(&globals[boundAt + 4], &sheetOffset, 4);

  // The used area is stored as one past the last row and column: a last cell at (1, 1) gives 2 and
  // 2.
  int rows = 0, columns = 0;
  for (const auto& c : cells) {
    rows = std::max(rows, c.row + 1);
    columns = std::max(columns, c.column + 1);
  }
  std::string dims;
  put32(dims, 0);
  put32(dims, static_cast<uint32_t>(rows));
  put16(dims, 0);
  put16(dims, static_cast<unsigned>(columns));
  put16(dims, 0);
  std::string sheet = bof(0x0010) + record(0x0200, dims);
  uint32_t sstIndex = 0;
  for (const auto& c : cells) {
    std::string d;
    put16(d, static_cast<unsigned>(c.row));
    put16(d, static_cast<unsigned>(c.column));
    // Format 14 selects the date record made above; any other format is shown as a plain number.
    put16(d, c.format == 14 ? 1 : 0);
    if (!c.text.empty()) {
      put32(d, sstIndex++);
      sheet += record(0x00FD, d);
    } else {
      char num[8];
      memcpy(num, &c.number, 8);
      d.append(num, 8);
      sheet += record(0x0203, d);
    }
  }
  sheet += record(0x000A, "");
  // Globals and sheet share one stream, in this order, because the sheet offset counts from the
  // start of the stream.
  return compoundFileOf({{"Workbook", globals + sheet}});
}

}  // namespace dw::fixtures
