// The actions of backing up and restoring: the Data and backup dialog,
// making a backup (encrypted off the core thread, then handed to the user as
// a download), and restoring one (uploaded, opened off the core thread,
// confirmed, then its documents written before the practice is replaced).
#pragma once

#include "shell/actions.h"

namespace dw {

void addBackupActions(Actions& actions);

// The action a backup file's upload is for (it may be larger than others).
inline constexpr std::string_view kRestoreUpload = "restoreChosen";

}  // namespace dw
