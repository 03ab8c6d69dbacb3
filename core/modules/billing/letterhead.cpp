/*
 * Builds the HTML pieces that billing documents share: the sample-details notice, the letterhead,
 * the bank details box and two kinds of table row. The functions keep no state and depend only on
 * their arguments, so a document can place them in whatever order it needs.
 */
#include "modules/billing/fin_docs.h"

namespace dw {

Html sampleNote(const FirmSettings& s) {
  if (!s.sample) return Html();
  return Html::literal(
      "<div class=\"fd-sample\">Sample firm details. Replace them in Billing \xE2\x80\xBA Firm "
      "settings before sending documents to clients.</div>");
}

Html letterhead(const FirmSettings& s, std::string_view title) {
  Html firm = h("<div class=\"fd-firm-name\">{}</div>", s.firm);
  // Optional details that are empty add no line, so a firm without a tagline leaves no blank gap
  // in the letterhead.
  for (const std::string* line : {&s.tagline, &s.address})
    if (!line->empty()) firm += h("<div>{}</div>", *line);
  std::string contact = s.phone;
  // The dot goes in only after a phone number; an email alone stands without a leading separator.
  if (!s.email.empty()) contact += (contact.empty() ? "" : " \xC2\xB7 ") + s.email;
  if (!contact.empty()) firm += h("<div>{}</div>", contact);
  if (!s.tin.empty()) firm += h("<div>TIN: {}</div>", s.tin);
  return h(
      "<div class=\"fd-letterhead\"><div class=\"fd-firm\">{}</div><div class=\"fd-title\">{}"
      "</div></div>",
      firm, title);
}

Html paymentBox(const FirmSettings& s, const Html& more) {
  return h(
      "<div class=\"fd-box\"><b>Payment details</b><br>Bank: {} \xC2\xB7 Account name: {} \xC2\xB7 "
      "Account no: {}{}</div>",
      s.bankName, s.acctName, s.acctNo, more);
}

Html sumRow(std::string_view label, std::string_view figure, bool emphasised) {
  return h("<tr{}><td class=\"fd-label\">{}</td><td class=\"fd-num\">{}</td></tr>",
           when(emphasised, " class=\"fd-em\""), label, figure);
}

Html textRow(std::string_view label, std::string_view text) {
  return h("<tr><td class=\"fd-label\">{}</td><td class=\"fd-text\">{}</td></tr>", label, text);
}

}  // namespace dw
