// The bundle's tabs A to G (`SECTIONS`): the letter each document keeps in
// `section`, and the title printed on its divider and in the index.
#pragma once

#include <array>
#include <string_view>

#include "model/records.h"

namespace dw {

struct Section {
  std::string_view letter;
  std::string_view title;
};

inline constexpr std::array<Section, 7> SECTIONS = {{
    {"A", "Originating processes and pleadings"},
    {"B", "Witness statements on oath"},
    {"C", "Exhibits and documents"},
    {"D", "Correspondence"},
    {"E", "Court orders, notices and proof of service"},
    {"F", "Written addresses and authorities"},
    {"G", "Other documents"},
}};

// Whether `letter` names one of the tabs.
bool isTab(std::string_view letter);

// The document's tab: its `section`, or G ("Other documents") when that
// names no tab, so a document with a damaged tab still has one place.
std::string_view tabOf(const CaseDocument& d);

// The title of a tab letter ("" for none).
std::string_view tabTitle(std::string_view letter);

}  // namespace dw
