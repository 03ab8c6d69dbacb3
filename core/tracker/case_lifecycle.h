// Creating and deleting cases: internal references, the defaults every new
// case starts with, and the note that records a new case's conflict check.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// `nextRef`: issues the next internal reference, "DW/<year>/<number>" with
// the number zero-padded to four digits: `seq` + 1 (1 + 1 when `seq` is
// missing or zero), stored back in `seq` at once. A number is never issued
// twice, even when the case it was issued for is then refused.
std::string nextRef(PracticeData& data);

// Whether a case other than `except` has this reference, ignoring letter case.
bool refTaken(const PracticeData& data, std::string_view ref,
              std::optional<std::string_view> except = {});

// A new case: a new id, created now, the default bundle settings; no sample
// flag and no billing.
Case newCase();

// The checklist item that records the conflict check: "pre-0" for a
// claimant, "rec-2" for a defendant.
std::string_view conflictCheckItem(std::string_view side);

// Whether two suit numbers are the same, letter case and spaces aside
// ("ld/905/cmd/2026 " is "LD/905/CMD/2026"); an empty one is no suit number.
bool sameSuit(std::string_view a, std::string_view b);

// "Conflict check run on 15 Dec 2026: 2 related cases reviewed." or
// "Conflict check run on 15 Dec 2026: no matches found."
std::string conflictCheckNote(size_t findings);

// The ids of the case's documents whose bytes are stored (all but html ones).
std::vector<std::string> storedDocumentIds(const Case& c);

}  // namespace dw
