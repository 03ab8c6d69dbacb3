/*
 * Gives access to the parts of an Office zip held in memory, under limits on size, packing ratio
 * and tree memory. After open, parts are had by name: read gives one whole, stream in blocks, xml
 * as a pugixml tree. read and stream both go through openPart and add to unpacked_, so that limit
 * holds for the package and not for one part. relationships and mainPart give paths in the form
 * the other methods take. The bytes given to open are not copied and must outlive the package.
 */
#include "formats/zip_package.h"

#include <zip.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "formats/read_limits.h"

namespace dw {

namespace {

// An encrypted Office file is an OLE compound file holding "EncryptedPackage".
bool isEncryptedOffice(std::string_view bytes) {
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end: 16 characters of 2 bytes make 32.
  static const std::string_view kOle("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  static const std::string_view kStream("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  return bytes.starts_with(kOle) && bytes.find(kStream) != std::string_view::npos;
}

bool isOle(std::string_view bytes) {
  return bytes.starts_with("\xD0\xCF\x11\xE0");
}

// pugixml takes its memory here, so the trees being read in the process
// together stay within kMaxTreeBytes: past it an allocation fails and the
// parse ends as out of memory. Each block carries its size in front.
std::atomic<int64_t> treeBytes{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void* treeAllocate(size_t size) {
  auto want = static_cast<int64_t>(size);
  // Room is claimed before it is checked: fetch_add returns the old total, so two threads cannot
  // both slip under the limit with the last of it. Each failure below gives the claim back.
  if (treeBytes.fetch_add(want) + want > kMaxTreeBytes) {
    treeBytes -= want;
    return nullptr;
  }
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) {
    treeBytes -= want;
    return nullptr;
  }
  *reinterpret_cast<size_t*>(block) = size;
  return block + kHeader;
}

void treeDeallocate(void* ptr) {
  if (!ptr) return;
  char* block = static_cast<char*>(ptr) - kHeader;
  treeBytes -= static_cast<int64_t>(*reinterpret_cast<size_t*>(block));
  std::free(block);
}

// Set before any tree is made: a block must go back to the functions that
// gave it.
const bool kTreeMemoryCounted = [] {
  // pugixml holds these for the whole process, so trees made elsewhere in it are counted as well.
  pugi::set_memory_management_functions(treeAllocate, treeDeallocate);
  return true;
}();

// Returns the depth at which the tree goes past limit, or 0 when it does not. It walks by links
// instead of recursion, so a deep tree cannot use up the call stack. With limit 2, a > b > c > d
// stops at c, whose child makes the depth 3.
int depthOver(pugi::xml_node top, int limit) {
  int depth = 0;
  for (pugi::xml_node n = top.first_child(); n;) {
    if (n.first_child()) {
      if (++depth > limit) return depth;
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling() && n != top) {
      n = n.parent();
      --depth;
    }
    if (!n || n == top) break;
    n = n.next_sibling();
  }
  return 0;
}

// "word/document.xml" -> "word/"
std::string folderOf(std::string_view part) {
  size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
}

// A relationship target resolved against `folder`: "../media/a.png" from
// "word/" is "media/a.png"; a leading "/" starts at the package root.
std::string resolve(std::string_view folder, std::string_view target) {
  std::string path = target.starts_with('/') ? std::string(target.substr(1))
                                             : std::string(folder) + std::string(target);
  std::vector<std::string> parts;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string seg = path.substr(start, end - start);
    if (seg == "..") {
      // With nothing left to remove, ".." is dropped, so a path cannot climb out of the package:
      // "../../a.png" from "word/" is "a.png".
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

}  // namespace

std::string_view localName(pugi::xml_node n) {
  std::string_view name = n.name();
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_attribute attrOf(pugi::xml_node n, std::string_view local) {
  for (auto a : n.attributes()) {
    std::string_view name = a.name();
    size_t colon = name.find(':');
    if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == local) return a;
  }
  return {};
}

pugi::xml_node childOf(pugi::xml_node n, std::string_view local) {
  for (auto c : n.children())
    if (localName(c) == local) return c;
  return {};
}

Result<ZipPackage> ZipPackage::open(std::string_view file, std::string_view bytes,
                                    OfficeKind kind) {
  std::string format = kind == OfficeKind::word ? "Word (.docx)" : "Excel (.xlsx)";
  // Asked before isOle, which is true of an encrypted file as well.
  if (isEncryptedOffice(bytes)) return passwordProtected(file);
  if (isOle(bytes))
    return unreadable(file, "it is in an older Office format, not " + format +
                                "; open it, save it as " + format + " and upload it again");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller; libzip neither copies nor frees it.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!archive) {
    // The archive takes over the source when it opens; if that fails, it is still ours to free.
    if (source) zip_source_free(source);
    return unreadable(file, "it is damaged or is not a valid " + format + " file");
  }
  return ZipPackage(std::string(file), archive, kind);
}

ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : file_(std::move(other.file_)),
      zip_(other.zip_),
      kind_(other.kind_),
      unpacked_(other.unpacked_) {
  // Leaves the destructor of the moved-from object nothing to discard, so the archive is closed
  // once.
  other.zip_ = nullptr;
}

ZipPackage::~ZipPackage() {
  if (zip_) zip_discard(zip_);
}

bool ZipPackage::has(std::string_view part) const {
  return zip_name_locate(zip_, std::string(part).c_str(), ZIP_FL_NOCASE) >= 0;
}

Status ZipPackage::tooLarge(int64_t limit) const {
  return tooLarge("its contents come to more than " + std::to_string(limit >> 20) + " MB");
}

Status ZipPackage::tooLarge(const std::string& why) const {
  return kind_ == OfficeKind::word ? tooLong(file_, why) : tooManyRows(file_, why);
}

struct ZipPackage::OpenPart {
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file;
  int64_t size;  // as the zip's directory states it
};

// Checks a part against the limits before a byte of it is unpacked.
Result<ZipPackage::OpenPart> ZipPackage::openPart(std::string_view part, int64_t partLimit) {
  zip_int64_t index = zip_name_locate(zip_, std::string(part).c_str(), ZIP_FL_NOCASE);
  zip_stat_t st;
  if (index < 0 || zip_stat_index(zip_, index, 0, &st) != 0)
    return unreadable(file_, "it is damaged");
  if (st.encryption_method != ZIP_EM_NONE) return passwordProtected(file_);
  auto size = static_cast<int64_t>(st.size), packed = static_cast<int64_t>(st.comp_size);
  if (size > partLimit) return tooLarge(partLimit);
  if (unpacked_ + size > kMaxUnpackedBytes) return tooLarge(kMaxUnpackedBytes);
  // Parts up to kRatioFreeBytes may pack at any ratio. Above that, a stated packed size of 0 fails
  // as well, as 0 times the ratio is 0.
  if (size > kRatioFreeBytes && size > packed * kMaxPackingRatio)
    return unreadable(file_, "it unpacks to hundreds of times its size, as zip bombs do");
  OpenPart open{{zip_fopen_index(zip_, index, 0), zip_fclose}, size};
  if (!open.file) return unreadable(file_, "it is damaged");
  return open;
}

Result<std::string> ZipPackage::read(std::string_view part) {
  auto open = openPart(part, kMaxPartBytes);
  if (!open) return open.status();
  int64_t size = open->size;
  std::string out(static_cast<size_t>(size) + 1, '\0');  // one more byte shows a size that lied
  zip_int64_t got = 0, n;
  while (got < size + 1 && (n = zip_fread(open->file.get(), out.data() + got, size + 1 - got)) > 0)
    got += n;
  if (got != size) return unreadable(file_, "it is damaged");
  out.resize(size);
  unpacked_ += size;
  return out;
}

Status ZipPackage::stream(std::string_view part,
                          const std::function<Result<bool>(std::string_view)>& sink) {
  // A part may take up the whole package limit here, since just one block of it is held at a time.
  auto open = openPart(part, kMaxUnpackedBytes);
  if (!open) return open.status();
  std::string buffer(64 << 10, '\0');
  int64_t got = 0;
  zip_int64_t n;
  while ((n = zip_fread(open->file.get(), buffer.data(), buffer.size())) > 0) {
    got += n;
    if (got > open->size) return unreadable(file_, "it is damaged");  // its size lied
    // Counted block by block, so a sink that stops early is charged for what was unpacked so far;
    // the full size is then not compared.
    unpacked_ += n;
    auto more = sink(std::string_view(buffer.data(), static_cast<size_t>(n)));
    if (!more) return more.status();
    if (!*more) return Status::ok();
  }
  if (n < 0 || got != open->size) return unreadable(file_, "it is damaged");
  return Status::ok();
}

Result<std::unique_ptr<XmlPart>> ZipPackage::xml(std::string_view part) {
  auto bytes = read(part);
  if (!bytes) return bytes.status();
  auto x = std::make_unique<XmlPart>();
  // The tree points into this text, which is parsed in place, so it is stored beside the tree
  // before parsing and must not change after.
  x->text = std::move(*bytes);
  // parse_ws_pcdata_single keeps white space that is an element's sole content, such as a <t>
  // holding one space.
  auto parsed = x->doc.load_buffer_inplace(x->text.data(), x->text.size(),
                                           pugi::parse_default | pugi::parse_ws_pcdata_single);
  // Running into kMaxTreeBytes shows up as a failed allocation, so it is told apart from damage
  // here.
  if (parsed.status == pugi::status_out_of_memory)
    return tooLarge("reading it would take more than " + std::to_string(kMaxTreeBytes >> 20) +
                    " MB of memory");
  if (!parsed) return unreadable(file_, "it is damaged");
  if (depthOver(x->doc, kMaxXmlDepth))
    return unreadable(file_, "it nests more than " + std::to_string(kMaxXmlDepth) + " levels deep");
  return x;
}

Result<std::map<std::string, Relationship>> ZipPackage::relationships(std::string_view part) {
  std::string folder = folderOf(part);
  // "xl/workbook.xml" has its list in "xl/_rels/workbook.xml.rels"; an empty part name stands for
  // the package itself and gives "_rels/.rels".
  std::string relsPart = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
  std::map<std::string, Relationship> rels;
  if (!has(relsPart)) return rels;
  auto x = xml(relsPart);
  if (!x) return x.status();
  for (auto r : (*x)->root().children("Relationship")) {
    std::string_view type = r.attribute("Type").value();
    Relationship rel;
    // Keeps what follows the last "/" of the type. Without a slash, npos + 1 is 0, which keeps it
    // whole.
    rel.type = std::string(type.substr(type.rfind('/') + 1));
    rel.external = std::string_view(r.attribute("TargetMode").value()) == "External";
    rel.target = rel.external ? r.attribute("Target").value()
                              : resolve(folder, r.attribute("Target").value());
    rels[r.attribute("Id").value()] = std::move(rel);
  }
  return rels;
}

std::string ZipPackage::mainPart(std::string_view usual) {
  // A relationship list that cannot be read is not reported: the usual name is used instead.
  // Candidates come in order of their ids.
  if (auto rels = relationships(""))
    for (const auto& [id, rel] : *rels)
      if (rel.type == "officeDocument" && !rel.external) return rel.target;
  return std::string(usual);
}

}  // namespace dw
