#include "drafting/word_doc.h"

namespace dw {

std::string wordDoc(std::string_view title, const Html& draft) {
  return h("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:w=\"urn:schemas-microsoft-com:office:word\"><head><meta charset=\"utf-8\">"
           "<title>{}</title><style>body{font-family:'Times New Roman',serif;font-size:12pt;"
           "line-height:1.5}table{border-collapse:collapse;width:100%}td,th{border:1px solid "
           "#999;padding:4px 6px;vertical-align:top}.parties-t td{border:none}.fill{background:"
           "#FFF1B8}h2,h3{font-size:13pt}</style></head><body>{}</body></html>",
           title, draft)
      .release();
}

}  // namespace dw
