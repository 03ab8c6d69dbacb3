#include "formats/pdf_assembly.h"
#include "formats/pdf_text_layer.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <memory>
#include <utility>

namespace dw {

namespace {

using Handle = QPDFObjectHandle;

Handle rectangle(const PdfRect& r) {
  return Handle::newArray(Handle::Rectangle(r.left, r.bottom, r.right, r.top));
}

// A destination showing the whole of `page`.
Handle fitDestination(const Handle& page) {
  Handle dest = Handle::newArray();
  dest.appendItem(page);
  dest.appendItem(Handle::newName("/Fit"));
  return dest;
}

// A QPDF reading `bytes` where they are; throws when it cannot. Warnings about repaired damage are
// not failures: viewers show such files too.
std::unique_ptr<QPDF> open(const Bytes& bytes, const std::string& name) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->processMemoryFile(name.c_str(), bytes.data(), bytes.size());
  return pdf;
}

// The words recognised on the placed page, as invisible text in its own
// space, with the font they are written in added to the base page's
// resources; "" when the page has none.
std::string hiddenWords(QPDF& out, const PdfAssembly& plan, const PdfPlacement& placement,
                        QPDFPageObjectHelper& from, Handle& resources) {
  if (placement.source >= plan.words.size()) return "";
  const auto& pages = plan.words[placement.source];
  auto found = pages.find(placement.page);
  if (found == pages.end() || found->second.words.empty()) return "";
  Handle fonts = resources.getKey("/Font");
  if (!fonts.isDictionary()) {
    fonts = Handle::newDictionary();
    resources.replaceKey("/Font", fonts);
  }
  int suffix = 1;
  std::string name = resources.getUniqueResourceName("/DwWords", suffix);
  Handle font = Handle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  fonts.replaceKey(name, out.makeIndirectObject(font));
  Handle box = from.getCropBox(false, true);
  PdfRect crop;
  if (box.isRectangle()) {
    auto r = box.getArrayAsRectangle();
    crop = {r.llx, r.lly, r.urx, r.ury};
  }
  Handle rotate = from.getAttribute("/Rotate", false);
  int turn = rotate.isInteger() ? rotate.getIntValueAsInt() : 0;
  return hiddenText(found->second, crop, turn, name.substr(1));
}

// The form XObject that draws a source page, within `into`. Viewers show a
// page's crop box, and a form made from it clips to its trim box: the trim
// box is set to what the viewer shows first.
Handle formOf(QPDF& into, QPDFPageObjectHelper page, bool turn) {
  page.getObjectHandle().replaceKey("/TrimBox", page.getCropBox(false, true).shallowCopy());
  Handle form = page.getFormXObjectForPage(true);
  if (turn) {
    // A quarter anticlockwise after whatever the page's own /Rotate asks:
    // its top comes to the left.
    QPDFMatrix matrix(form.getDict().getKey("/Matrix").isArray()
                          ? form.getDict().getKey("/Matrix").getArrayAsMatrix()
                          : Handle::Matrix(1, 0, 0, 1, 0, 0));
    QPDFMatrix quarter(0, 1, -1, 0, 0, 0);
    quarter.concat(matrix);
    form.getDict().replaceKey("/Matrix", Handle::newArray(quarter));
  }
  return into.copyForeignObject(form);
}

// Where each source page is placed: (source, page) → base page.
using Placed = std::map<std::pair<size_t, int>, size_t>;

// The source page a link's destination names, when it names one of the
// source's own pages by an explicit destination (/Dest [page …] or a /GoTo
// action with one); -1 otherwise (a named destination, another file).
int linkedPage(Handle link, std::vector<QPDFPageObjectHelper>& sourcePages) {
  Handle dest = link.getKey("/Dest");
  Handle action = link.getKey("/A");
  if (!dest.isArray() && action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo"))
    dest = action.getKey("/D");
  if (!dest.isArray() || dest.getArrayNItems() < 1) return -1;
  QPDFObjGen target = dest.getArrayItem(0).getObjGen();
  for (size_t i = 0; i < sourcePages.size(); ++i)
    if (sourcePages[i].getObjectHandle().getObjGen() == target) return static_cast<int>(i);
  return -1;
}

// The links of a source page, carried onto the base page it is placed on
// (`page`, drawn there by `matrix`): a web address stays one; a link to a
// page of the same source leads to where that page is placed, if it is.
// Anything else a link could do (open a file, run a script, go to another
// document) is left behind.
void carryLinks(QPDF& out, QPDFPageObjectHelper& page, QPDFPageObjectHelper& from,
                const QPDFMatrix& matrix, size_t source,
                std::vector<QPDFPageObjectHelper>& sourcePages, const Placed& placed,
                std::vector<QPDFPageObjectHelper>& pages) {
  Handle annots = from.getObjectHandle().getKey("/Annots");
  if (!annots.isArray()) return;
  for (Handle link : annots.aitems()) {
    if (!link.isDictionary() || !link.getKey("/Subtype").isNameAndEquals("/Link") ||
        !link.getKey("/Rect").isRectangle())
      continue;
    Handle carried = out.makeIndirectObject(Handle::newDictionary());
    Handle action = link.getKey("/A");
    if (action.isDictionary() && action.getKey("/S").isNameAndEquals("/URI") &&
        action.getKey("/URI").isString()) {
      Handle uri = Handle::newDictionary();
      uri.replaceKey("/S", Handle::newName("/URI"));
      uri.replaceKey("/URI", Handle::newString(action.getKey("/URI").getStringValue()));
      carried.replaceKey("/A", uri);
    } else if (int target = linkedPage(link, sourcePages); target >= 0) {
      auto at = placed.find({source, target});
      if (at == placed.end()) continue;
      carried.replaceKey("/Dest", fitDestination(pages[at->second].getObjectHandle()));
    } else {
      continue;
    }
    Handle rect =
        Handle::newArray(matrix.transformRectangle(link.getKey("/Rect").getArrayAsRectangle()));
    carried.replaceKey("/Type", Handle::newName("/Annot"));
    carried.replaceKey("/Subtype", Handle::newName("/Link"));
    carried.replaceKey("/Rect", rect);
    carried.replaceKey("/Border", Handle::parse("[0 0 0]"));
    Handle onPage = page.getObjectHandle().getKey("/Annots");
    if (!onPage.isArray()) {
      onPage = Handle::newArray();
      page.getObjectHandle().replaceKey("/Annots", onPage);
    }
    onPage.appendItem(carried);
  }
}

// The outline items of `items` under `parent`, linked as siblings; the
// number of items shown open below it.
int addOutline(QPDF& pdf, Handle parent, const std::vector<PdfOutlineItem>& items,
               const std::vector<QPDFPageObjectHelper>& pages) {
  Handle previous;
  int count = 0;
  for (const PdfOutlineItem& item : items) {
    Handle node = pdf.makeIndirectObject(Handle::newDictionary());
    node.replaceKey("/Title", Handle::newUnicodeString(item.title));
    node.replaceKey("/Parent", parent);
    node.replaceKey("/Dest",
                    fitDestination(pages[static_cast<size_t>(item.page)].getObjectHandle()));
    if (previous.isInitialized()) {
      previous.replaceKey("/Next", node);
      node.replaceKey("/Prev", previous);
    } else {
      parent.replaceKey("/First", node);
    }
    parent.replaceKey("/Last", node);
    int below = addOutline(pdf, node, item.children, pages);
    if (below) node.replaceKey("/Count", Handle::newInteger(below));
    count += 1 + below;
    previous = node;
  }
  return count;
}

Handle pageLabels(const std::vector<PdfPageLabel>& labels) {
  Handle nums = Handle::newArray();
  for (const PdfPageLabel& label : labels) {
    Handle dict = Handle::newDictionary();
    if (!label.prefix.empty()) dict.replaceKey("/P", Handle::newUnicodeString(label.prefix));
    if (label.numbered) {
      dict.replaceKey("/S", Handle::newName("/D"));
      dict.replaceKey("/St", Handle::newInteger(label.start));
    }
    nums.appendItem(Handle::newInteger(label.from));
    nums.appendItem(dict);
  }
  Handle tree = Handle::newDictionary();
  tree.replaceKey("/Nums", nums);
  return tree;
}

Status checkPlan(const PdfAssembly& plan, size_t pageCount,
                 const std::vector<std::vector<QPDFPageObjectHelper>>& sources,
                 const std::vector<std::string>& names) {
  auto bad = [](const std::string& what) {
    return Status::error("The bundle PDF could not be made: " + what + ".");
  };
  if (plan.placements.size() != pageCount)
    return bad("its pages are " + std::to_string(pageCount) + ", not " +
               std::to_string(plan.placements.size()));
  auto pageThere = [&](int page) { return page >= 0 && static_cast<size_t>(page) < pageCount; };
  for (const auto& placement : plan.placements) {
    if (!placement) continue;
    if (placement->source >= sources.size()) return bad("a page names no source");
    int pages = static_cast<int>(sources[placement->source].size());
    if (placement->page < 0 || placement->page >= pages)
      return bad(names[placement->source] + " has no page " + std::to_string(placement->page + 1));
  }
  for (const auto& links : plan.links)
    for (const PdfLink& link : links)
      if (!pageThere(link.target)) return bad("a link leads to no page");
  std::vector<const std::vector<PdfOutlineItem>*> todo{&plan.outline};
  while (!todo.empty()) {
    const auto* items = todo.back();
    todo.pop_back();
    for (const auto& item : *items) {
      if (!pageThere(item.page)) return bad("a bookmark leads to no page");
      todo.push_back(&item.children);
    }
  }
  if (plan.links.size() > pageCount) return bad("links are given for pages it does not have");
  return Status::ok();
}

}  // namespace

Result<std::string> assemblePdf(const PdfAssembly& plan, const Bytes& base,
                                const std::vector<Bytes>& sources,
                                const std::vector<std::string>& sourceNames) {
  // Every source stays open until the file is written: the pages copied
  // from it are read then.
  std::vector<std::unique_ptr<QPDF>> opened;
  std::unique_ptr<QPDF> out;
  size_t reading = sources.size();  // the source being opened; the base after them
  try {
    for (reading = 0; reading < sources.size(); ++reading)
      opened.push_back(open(sources[reading], sourceNames[reading]));
    out = open(base, "bundle pages");
  } catch (const std::exception&) {
    std::string what = reading < sources.size() ? sourceNames[reading] : "The bundle's own pages";
    return Status::error(what + " could not be read as a PDF.");
  }
  try {
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*out).getAllPages();
    std::vector<std::vector<QPDFPageObjectHelper>> sourcePages;
    for (const auto& source : opened)
      sourcePages.push_back(QPDFPageDocumentHelper(*source).getAllPages());
    if (Status s = checkPlan(plan, pages.size(), sourcePages, sourceNames); !s) return s;

    Placed placed;
    for (size_t i = 0; i < pages.size(); ++i)
      if (const auto& p = plan.placements[i]) placed.emplace(std::pair{p->source, p->page}, i);

    for (size_t i = 0; i < pages.size(); ++i) {
      const auto& placement = plan.placements[i];
      if (!placement) continue;
      auto& list = sourcePages[placement->source];
      QPDFPageObjectHelper& from = list[static_cast<size_t>(placement->page)];
      Handle form = formOf(*out, from, placement->turn);
      QPDFPageObjectHelper& page = pages[i];
      Handle resources = page.getObjectHandle().getKey("/Resources");
      if (!resources.isDictionary()) {
        resources = Handle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
      }
      if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", Handle::newDictionary());
      int suffix = 1;
      std::string name = resources.getUniqueResourceName("/DwPage", suffix);
      resources.getKey("/XObject").replaceKey(name, form);
      const PdfRect& r = placement->slot;
      Handle::Rectangle slot(r.left, r.bottom, r.right, r.top);
      std::string draw = page.placeFormXObject(form, name, slot, true, true, true);
      // A point of the source page lands where its form's matrix, then the
      // placement, take it.
      QPDFMatrix matrix = page.getMatrixForFormXObjectPlacement(form, slot, true, true, true);
      matrix.concat(QPDFMatrix(form.getDict().getKey("/Matrix").isArray()
                                   ? form.getDict().getKey("/Matrix").getArrayAsMatrix()
                                   : Handle::Matrix(1, 0, 0, 1, 0, 0)));
      carryLinks(*out, page, from, matrix, placement->source, list, placed, pages);
      std::string words = hiddenWords(*out, plan, *placement, from, resources);
      // The page's own drawing may leave its coordinates changed (a
      // printer's flip of the y axis, say): it is closed in q … Q first, so
      // the original is placed in the page's own coordinates.
      page.addPageContents(Handle::newStream(out.get(), "q\n"), true);
      page.addPageContents(Handle::newStream(out.get(), "\nQ\n" + draw), false);
      if (!words.empty()) {
        // In the source page's own space, as its picture is.
        page.addPageContents(
            Handle::newStream(out.get(), "q " + matrix.unparse() + " cm\n" + words + "Q\n"), false);
      }
    }

    for (size_t i = 0; i < plan.links.size(); ++i) {
      if (plan.links[i].empty()) continue;
      Handle page = pages[i].getObjectHandle();
      Handle annots = page.getKey("/Annots");
      if (!annots.isArray()) {
        annots = Handle::newArray();
        page.replaceKey("/Annots", annots);
      }
      for (const PdfLink& link : plan.links[i]) {
        Handle a = out->makeIndirectObject(Handle::newDictionary());
        a.replaceKey("/Type", Handle::newName("/Annot"));
        a.replaceKey("/Subtype", Handle::newName("/Link"));
        a.replaceKey("/Rect", rectangle(link.rect));
        a.replaceKey("/Border", Handle::parse("[0 0 0]"));
        a.replaceKey("/Dest",
                     fitDestination(pages[static_cast<size_t>(link.target)].getObjectHandle()));
        annots.appendItem(a);
      }
    }

    Handle catalog = out->getRoot();
    if (!plan.outline.empty()) {
      Handle outlines = out->makeIndirectObject(Handle::newDictionary());
      outlines.replaceKey("/Type", Handle::newName("/Outlines"));
      int count = addOutline(*out, outlines, plan.outline, pages);
      outlines.replaceKey("/Count", Handle::newInteger(count));
      catalog.replaceKey("/Outlines", outlines);
      catalog.replaceKey("/PageMode", Handle::newName("/UseOutlines"));
    }
    if (!plan.labels.empty()) catalog.replaceKey("/PageLabels", pageLabels(plan.labels));

    Handle info = out->makeIndirectObject(Handle::newDictionary());
    auto put = [&](const char* key, const std::string& value) {
      if (!value.empty()) info.replaceKey(key, Handle::newUnicodeString(value));
    };
    put("/Title", plan.info.title);
    put("/Author", plan.info.author);
    put("/Creator", plan.info.creator);
    put("/Producer", plan.info.creator);
    put("/CreationDate", plan.info.created);
    put("/ModDate", plan.info.created);
    out->getTrailer().replaceKey("/Info", info);

    QPDFWriter writer(*out);
    writer.setOutputMemory();
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.setCompressStreams(true);
    writer.setStaticID(false);
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::exception& e) {
    return Status::error(std::string("The bundle PDF could not be made: ") + e.what());
  }
}

}  // namespace dw
