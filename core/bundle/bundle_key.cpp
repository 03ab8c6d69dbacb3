/*
 * Joins the fields a bundle depends on into one string and hashes it. The order of the fields and
 * of the included documents is part of the key, so reordering documents changes the text hashed.
 * Anything new that the bundle shows must be added here, or a stale compile would still count as
 * current.
 */
#include "bundle/bundle_key.h"

#include <functional>
#include <string>

#include "bundle/bundle_order.h"
#include "bundle/sections.h"

namespace dw {

size_t bundleKey(const Case& c) {
  std::string text;
  auto put = [&text](std::string_view field) {
    text += field;
    // The separator keeps neighbouring fields apart: "ab", "c" and "a", "bc" would otherwise join
    // to the same text.
    text += '\x1f';
  };
  const BundleSettings s = c.bundle.value_or(BundleSettings{});
  for (std::string_view f :
       {std::string_view(c.name), std::string_view(c.suit), std::string_view(c.court),
        std::string_view(c.judge), std::string_view(c.side), std::string_view(s.title),
        std::string_view(s.preparedBy)})
    put(f);
  put(s.cover ? "cover" : "");
  put(s.dividers ? "dividers" : "");
  for (const CaseDocument* d : includedDocs(c)) {
    for (std::string_view f :
         {std::string_view(d->id), std::string_view(d->name), std::string_view(d->kind),
          std::string_view(d->type), tabOf(*d), std::string_view(d->date)})
      put(f);
    put(d->html.value_or(""));
  }
  // std::hash promises equal results only within one run of the program, so the key is not one to
  // save.
  return std::hash<std::string>{}(text);
}

}  // namespace dw
