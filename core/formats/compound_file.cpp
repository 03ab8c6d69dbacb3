/*
 * Lists the names at the root of a compound file without reading any stream. CompoundFile checks
 * the header, follows the directory's sector chain through the sector table and decodes the
 * entries; compoundRootNames then walks the tree below entry 0. Reads go through at16 and at32,
 * which give nothing past the end of the bytes, so a cut-off file ends the walk instead of reading
 * beyond it.
 */
#include "formats/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace dw {

namespace {

constexpr std::string_view kMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// Marks a missing link. It lies above any real entry count, so the range check in
// compoundRootNames drops it.
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr size_t kEntryBytes = 128;
constexpr size_t kHeaderFatSectors = 109;  // sector table sectors listed in the header

struct Entry {
  std::string name;
  uint32_t left, right, child;
};

class CompoundFile {
 public:
  // Sectors are 2^9 = 512 or 2^12 = 4096 bytes. With another shift or a wrong signature `shift_`
  // stays 0, and the other methods may not be used.
  explicit CompoundFile(std::string_view bytes) : b_(bytes) {
    uint32_t shift = at16(0x1E).value_or(0);
    if (bytes.starts_with(kMagic) && (shift == 9 || shift == 12)) shift_ = shift;
  }
  bool valid() const { return shift_ != 0; }

  // The directory entries in order, following the directory's sector chain.
  std::optional<std::vector<Entry>> directory() const {
    std::vector<Entry> entries;
    auto sector = at32(0x30);
    // Values from 0xFFFFFFFA up are marks, not sector numbers.
    for (size_t steps = 0; sector && *sector < 0xFFFFFFFA; ++steps) {
      if (steps > maxSectors()) return std::nullopt;  // a chain that loops
      auto start = offsetOf(*sector);
      if (!start) return std::nullopt;
      for (size_t at = *start; at < *start + sectorSize(); at += kEntryBytes)
        entries.push_back(entryAt(at));
      sector = next(*sector);
    }
    // The chain has to finish on the end mark 0xFFFFFFFE; another mark or an unreadable link
    // rejects the whole directory.
    if (!sector || *sector != 0xFFFFFFFE) return std::nullopt;
    return entries;
  }

 private:
  size_t sectorSize() const { return size_t{1} << shift_; }
  size_t maxSectors() const { return b_.size() >> shift_; }

  std::optional<uint32_t> at16(size_t at) const {
    if (at + 2 > b_.size()) return std::nullopt;
    return static_cast<unsigned char>(b_[at]) | static_cast<unsigned char>(b_[at + 1]) << 8;
  }
  std::optional<uint32_t> at32(size_t at) const {
    auto low = at16(at), high = at16(at + 2);
    if (!low || !high) return std::nullopt;
    return *low | *high << 16;
  }
  // Where a sector lies; sector 0 follows the header, which takes one sector.
  std::optional<size_t> offsetOf(uint32_t sector) const {
    // With 512-byte sectors, sector 0 starts at byte 512 and sector 3 at 2048.
    size_t at = (static_cast<size_t>(sector) + 1) << shift_;
    if (at + sectorSize() > b_.size()) return std::nullopt;
    return at;
  }

  // The sector that holds part `k` of the sector table: the header lists the
  // first 109, then a chain of further list sectors, each ending in a link.
  std::optional<uint32_t> fatSector(size_t k) const {
    if (k < kHeaderFatSectors) return at32(0x4C + 4 * k);
    k -= kHeaderFatSectors;
    // The last slot of a list sector is the link to the next, which leaves 127 of 128 slots in a
    // 512-byte sector. Part 239 is then 130 past the header's 109: one link on, slot 3.
    size_t perSector = sectorSize() / 4 - 1;
    auto list = at32(0x44);
    for (size_t steps = 0; list && k >= perSector; k -= perSector, ++steps) {
      auto at = offsetOf(*list);
      if (!at || steps > maxSectors()) return std::nullopt;
      list = at32(*at + 4 * perSector);
    }
    auto at = list ? offsetOf(*list) : std::nullopt;
    return at ? at32(*at + 4 * k) : std::nullopt;
  }

  // The table holds one 32-bit link per sector. With 512-byte sectors, the link of sector 300 is
  // in part 2 of the table, slot 44.
  std::optional<uint32_t> next(uint32_t sector) const {
    size_t perSector = sectorSize() / 4;
    auto table = fatSector(sector / perSector);
    auto at = table ? offsetOf(*table) : std::nullopt;
    return at ? at32(*at + 4 * (sector % perSector)) : std::nullopt;
  }

  Entry entryAt(size_t at) const {
    Entry e;
    // The length counts bytes, and the name field holds 64 at most.
    size_t length = std::min<size_t>(at16(at + 0x40).value_or(0), 64);
    for (size_t i = 0; i + 1 < length; i += 2) {
      uint32_t unit = at16(at + i).value_or(0);
      if (!unit) break;
      e.name += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    e.left = at32(at + 0x44).value_or(kNoEntry);
    e.right = at32(at + 0x48).value_or(kNoEntry);
    e.child = at32(at + 0x4C).value_or(kNoEntry);
    return e;
  }

  std::string_view b_;
  uint32_t shift_ = 0;
};

}  // namespace

std::vector<std::string> compoundRootNames(std::string_view bytes) {
  CompoundFile file(bytes);
  if (!file.valid()) return {};
  auto entries = file.directory();
  if (!entries || entries->empty()) return {};
  // The root's children form a tree through their left and right links.
  std::vector<std::string> names;
  // Marks visited entries, so links that form a loop cannot keep the walk going.
  std::vector<bool> seen(entries->size());
  std::vector<uint32_t> pending = {(*entries)[0].child};
  while (!pending.empty()) {
    uint32_t id = pending.back();
    pending.pop_back();
    if (id >= entries->size() || seen[id]) continue;
    seen[id] = true;
    const Entry& e = (*entries)[id];
    names.push_back(e.name);
    pending.push_back(e.left);
    pending.push_back(e.right);
  }
  return names;
}

}  // namespace dw
