#include "drafting/word_doc.h"

namespace dw {

std::string wordDoc(std::string_view title, const Html& draft) {
  // Word opens it in print layout on A4 with one-inch margins: the view is
  // named in Word's own settings block, the paper by the section's @page.
  return h("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:w=\"urn:schemas-microsoft-com:office:word\"><head><meta charset=\"utf-8\">"
           "<title>{}</title><!--[if gte mso 9]><xml><w:WordDocument><w:View>Print</w:View>"
           "<w:Zoom>100</w:Zoom></w:WordDocument></xml><![endif]--><style>@page Section1{size:"
           "595.3pt 841.9pt;margin:72pt 72pt 72pt 72pt;mso-header-margin:36pt;mso-footer-margin:"
           "36pt}div.Section1{page:Section1}body{font-family:'Times New Roman',serif;font-size:"
           "12pt;line-height:1.5}table{border-collapse:collapse;width:100%}td,th{border:1px solid "
           "#999;padding:4px 6px;vertical-align:top}.parties-t td{border:none}.fill{background:"
           "#FFF1B8}h2,h3{font-size:13pt}</style></head><body><div class=\"Section1\">{}</div>"
           "</body></html>",
           title, draft)
      .release();
}

}  // namespace dw
