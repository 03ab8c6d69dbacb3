// PageStamps: the texts of an A4 page's furniture, its header left and right
// and its footer left and right. The document viewer and the trial bundle
// decide them; the page only writes them into the slots.
#pragma once

#include <string>

namespace dw {

struct PageStamps {
  std::string headLeft;
  std::string headRight;
  std::string footLeft;
  std::string footRight;
  bool operator==(const PageStamps&) const = default;
};

}  // namespace dw
