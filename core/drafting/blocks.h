// The building blocks of drafts: placeholders, values, numbered paragraphs,
// dates, and the parts shared by court forms (caption, signature, service,
// jurat, motion head). Every value from the case or the firm is escaped
// where it is placed, placeholder labels included; fixed texts are Html.
#pragma once

#include <string_view>

#include "base/html.h"
#include "drafting/template_context.h"

namespace dw {

// `FILL`: a placeholder, "[label]" in an inline element of class "fill".
Html FILL(std::string_view label);
// `UP`: the value in upper case, or the placeholder when it is empty.
Html UP(std::string_view value, std::string_view label);
// `TITLE`: a case name in upper case with its separators as the law writes
// them ("ADE BOLA v. EKO LTD"), or the placeholder when it is empty.
Html TITLE(std::string_view name, std::string_view label);
// `V`: the value as it is, or the placeholder when it is empty.
Html V(std::string_view value, std::string_view label);
// `P`: a paragraph led by its number in bold: "<b>3.</b> text".
Html P(int number, const Html& text);

// The day's ordinal: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
std::string ordinal(int day);
// `datedLine`: "Dated this 15th day of March, 2026."
Html datedLine(const CivilDate& today);

// A rule of 30 underscores, where a signature goes.
Html signatureRule();

struct CaptOptions {
  bool noJudge = false;  // leave out the "BEFORE" line
  bool motion = false;   // the parties are also applicant and respondent
  bool moverUs = false;  // the practice's party moves the motion
};
// The head of a form filed before a judge is assigned.
inline constexpr CaptOptions kNoJudge{.noJudge = true};

// `capt`: the head of a court form, down to its underlined title.
Html capt(const TemplateContext& t, const Html& title, CaptOptions options = {});
// `sign`: the dated line and counsel's signature block; `role` "" is `us`.
Html sign(const TemplateContext& t, std::string_view role = "");
// `serveOn`: the other party, for service, care of its counsel.
Html serveOn(const TemplateContext& t);
// `oath`: the jurat closing an affidavit or a witness statement.
Html oath(const TemplateContext& t);
// `motionHead`: the authority and the notice of a motion on notice.
Html motionHead(const TemplateContext& t);

// The firm's letterhead block of a letter, right-aligned, with today's date.
Html letterHead(const TemplateContext& t);
// "Yours faithfully," and the signature of a letter for the firm.
Html letterClose(const TemplateContext& t);

}  // namespace dw
