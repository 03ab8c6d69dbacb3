#include "search/case_rows.h"

#include <cstdio>
#include <functional>

#include "search/html_words.h"

namespace dw {

std::vector<FieldRow> caseRows(const Case& c) {
  std::vector<FieldRow> rows;
  // The parts of a row stand apart in its extract: " · " is no word.
  const std::string apart = "\n\xC2\xB7 ";
  rows.push_back({"name", "", c.name + (c.client.empty() ? "" : apart + c.client)});
  rows.push_back({"suit", "", c.suit});
  rows.push_back({"ref", "", c.ref});
  rows.push_back({"court", "", c.court + (c.judge.empty() ? "" : apart + c.judge)});
  for (const auto& [id, mark] : c.checks.entries())
    if (mark.note && !mark.note->empty()) rows.push_back({"note", id, *mark.note});
  for (const CaseDocument& d : c.docs) {
    rows.push_back({"doc", d.id, d.name + "\n" + d.type});
    if (d.kind == "html" && d.html) rows.push_back({"text", d.id, htmlText(*d.html)});
  }
  return rows;
}

std::string caseKey(const Case& c) {
  // Each field's hash mixed into the last (the core thread finds the key
  // of every case after each change, so each field is hashed whole, not a
  // byte at a time); a field's place in the order is part of its hash.
  uint64_t key = 0;
  auto add = [&](std::string_view s) {
    key ^= std::hash<std::string_view>{}(s) + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  };
  for (const std::string* field : {&c.name, &c.client, &c.suit, &c.ref, &c.court, &c.judge})
    add(*field);
  for (const auto& [id, mark] : c.checks.entries()) {
    add(id);
    add(mark.note.value_or(""));
  }
  for (const CaseDocument& d : c.docs) {
    add(d.id);
    add(d.name);
    add(d.type);
    add(d.kind);
    // A document's HTML is kept as it was filed: its size stands for it.
    key ^= (d.html ? d.html->size() : 0) + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  }
  char text[17];
  snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

}  // namespace dw
