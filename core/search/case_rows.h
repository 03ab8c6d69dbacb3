// What a case says of itself, as the rows the index keeps for it, and a key
// that changes whenever they do.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "search/search_index.h"

namespace dw {

// Its name and client ("name"), suit number ("suit"), internal reference
// ("ref"), division and judge ("court"), each checklist note ("note", by
// item), each document's name and type ("doc", by document) and the text of
// each document kept as HTML in the practice ("text", by document).
std::vector<FieldRow> caseRows(const Case& c);

// A short key of what the rows are made of, found without making them (the
// core thread finds it for every case after each change): a case whose rows
// would change gets another key.
std::string caseKey(const Case& c);

}  // namespace dw
