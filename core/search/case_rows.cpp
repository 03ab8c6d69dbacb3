#include "search/case_rows.h"

#include <cstdio>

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
  // FNV-1a over every field the rows are made of, each closed by a byte no
  // text holds.
  uint64_t hash = 1469598103934665603ull;
  auto add = [&](std::string_view s) {
    for (unsigned char ch : s) hash = (hash ^ ch) * 1099511628211ull;
    hash = (hash ^ 0xff) * 1099511628211ull;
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
    add(std::to_string(d.html ? d.html->size() : 0));
  }
  char key[17];
  snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return key;
}

}  // namespace dw
