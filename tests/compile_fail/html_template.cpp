// Compiled by tests/compile_fail/check.sh: once as it is, which must build,
// and once with MISMATCH defined, which must not.
#include "base/html.h"

dw::Html row() {
#ifdef MISMATCH
  return dw::h("<td>{}</td><td>{}</td>", "only one argument");
#else
  return dw::h("<td>{}</td><td>{}</td>", "two", "arguments");
#endif
}
