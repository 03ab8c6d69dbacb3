// The compiled bundle as a PDF file: what goes where, from the bundle's plan
// and what its laid-out pages say. The pages laid out from HTML (cover,
// index, dividers, Word files, spreadsheets) come printed as they are shown;
// each PDF document's pages are placed into the pictures' places as the
// originals; the bookmarks follow the tabs, every index row links to its
// document's first page, and the page labels are the stamped numbers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bundle/bundle_plan.h"
#include "bundle/doc_content.h"
#include "formats/pdf_assembly.h"
#include "model/records.h"

namespace dw {

// A box on a laid-out A4 page in CSS pixels (794 × 1123 to the page) from
// its top-left corner, as the page measures it.
struct CssBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// What one laid-out page says: where the picture of a PDF page sits, and
// where each index row is with the document (its place in the compile's
// list) it names.
struct PageMarks {
  std::optional<CssBox> picture;
  std::vector<std::pair<CssBox, size_t>> rows;
};

// A CSS box as a rectangle on the printed A4 page, in points from its
// bottom-left corner.
PdfRect pdfRect(const CssBox& box);

// The compile a bundle PDF is made from: the included documents in compile
// order with what each was made into.
struct BundlePdfFacts {
  const Case& c;
  const BundleSettings& settings;
  const std::vector<const CaseDocument*>& docs;
  const std::vector<DocContent>& contents;
  const std::vector<TabGroup>& groups;
  const BundlePlan& plan;
  std::string firm;     // the author
  std::string creator;  // "Dockwell <version>"
  std::string created;  // the compile's time, "D:YYYYMMDDHHmmSS"
};

// The documents (places in the compile) whose pages are PDF pages, in
// order: the sources of the assembly, to be given in this order.
std::vector<size_t> pdfDocuments(const std::vector<DocContent>& contents);

// The assembly of the bundle: one entry per plan page. `marks` has one
// entry per plan page (or fewer); a PDF page without a picture mark is
// placed in the page's body.
PdfAssembly bundlePdfPlan(const BundlePdfFacts& facts, const std::vector<PageMarks>& marks);

// "<bundle title> - <suit no>.pdf" (the title alone without a suit number),
// each character a file name cannot hold ("/", "\", ":", "*", "?", quotes,
// "<", ">", "|", controls) made "-".
std::string bundlePdfName(const Case& c, const BundleSettings& s);

}  // namespace dw
