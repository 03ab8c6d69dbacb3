// The views of backing up and restoring: the reminder band under the header,
// the Data and backup dialog and the two restore dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backup/kept_copies.h"
#include "base/html.h"
#include "model/records.h"

namespace dw {

// `daysSince`: whole days from `moment` to `now`, rounded down; nothing for
// no moment (absent or 0).
std::optional<int64_t> daysSince(std::optional<int64_t> moment, int64_t now);

// The band asking for a backup when none was ever made or
// the last is a week old; empty otherwise.
Html backupBand(const PracticeData& data, int64_t now);

// `dataPanel`: the Data and backup dialog.
Html dataPanel(const PracticeData& data, int64_t now, const std::vector<KeptCopy>& kept = {});

// Asks before a kept copy (kept_copies.h) is deleted.
Html removeKeptDialog(const KeptCopy& k);

// The first restore dialog: the chosen file's name and its password.
Html restoreDialog(const std::string& fileName);

// The second: what the backup holds, what it replaces and where the
// replaced cases are kept (`keptFolder`, in the data folder). A backup
// whose moment cannot be read is said to be so.
Html replaceDialog(std::optional<int64_t> createdAt, size_t backupCases, size_t currentCases,
                   const std::string& keptFolder);

// A moment in local time as 2 Mar 2026, 10:15.
std::string localMoment(int64_t ms);

}  // namespace dw
