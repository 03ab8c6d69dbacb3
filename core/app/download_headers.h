// The headers a browser download is sent with: its type, from the file's
// extension, and the name it is saved under (Content-Disposition, with the
// name in UTF-8 as RFC 6266 gives it and a plain ASCII one for old clients).
#pragma once

#include <string>
#include <string_view>

namespace dw {

// "application/msword" for .doc, "text/calendar; charset=utf-8" for .ics,
// "application/pdf" for .pdf, else "application/octet-stream".
std::string_view downloadType(std::string_view name);

// attachment; filename="<name, other than printable ASCII as _>";
// filename*=UTF-8''<name, percent-encoded>
std::string attachment(std::string_view name);

}  // namespace dw
