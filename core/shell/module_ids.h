// The modules' ids, named once: the module answers with its own, the shell
// starts on the tracker's, and a module that opens another's pane or looks
// for it names it by these.
#pragma once

#include <string_view>

namespace dw {

inline constexpr std::string_view kTrackerModule = "tracker";
inline constexpr std::string_view kBundleModule = "bundle";
inline constexpr std::string_view kBillingModule = "billing";

}  // namespace dw
