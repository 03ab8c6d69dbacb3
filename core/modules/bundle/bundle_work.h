// The page's work in a compile (Compiles, step 2), as the JSON text of
// {"work": {"bundle": …}}:
//   pour   {"job", "pour": {"flows": [{"doc": d, "html"}], "index": html}}:
//          pour each document's HTML and the index (references set to the
//          placeholder) and count their pages
//   index  {"job", "index": html}: pour the index with these references
//          and count its pages
//   plan   {"job", "plan": [page, …]}: assemble the pages in this order,
//          each one of {"cover": html}, {"html", "cls"} (a divider),
//          {"index": p}, {"doc": d, "page": p}, {"scan", "alt", "w", "h"},
//          all but the cover with "stamps" {headLeft, headRight, footLeft,
//          footRight}; an index page past those poured is a blank page
#pragma once

#include <string>

#include "modules/bundle/compile_job.h"

namespace dw {

std::string pourWork(const CompileJob& job);
std::string indexWork(const CompileJob& job);
std::string planWork(const CompileJob& job);

// The address of a rendered PDF page: /doc/bundle/<job>/<document>/<page>.jpg
std::string scanAddress(const std::string& job, size_t doc, size_t page);

}  // namespace dw
