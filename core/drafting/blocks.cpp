/*
 * Builds the pieces that drafts are put together from, each returned as Html that can be joined to
 * others. The small functions turn one value into markup and mostly fall back to FILL when it is
 * empty, so a gap in the case data shows as a bracketed placeholder. The larger ones combine these
 * into the head of a court form, its signature or jurat, and the two ends of a letter, reading the
 * case, the firm and today's date from the TemplateContext. Nothing is kept between calls, so the
 * order of the pieces is up to the template.
 */
#include "drafting/blocks.h"

#include "base/dates.h"
#include "base/plain_text.h"
#include "base/text_case.h"
#include "base/versus.h"

namespace dw {

// cleanDraft knows a placeholder by this class and counts it while its text still begins with "["
// and ends with "]", so the class and the brackets must change there too.
Html FILL(std::string_view label) {
  return h("<span class=\"fill\">[{}]</span>", label);
}

// Capitals come before escaping: the other way round, an "&" already written as "&amp;" would turn
// into "&AMP;".
Html UP(std::string_view value, std::string_view label) {
  return value.empty() ? FILL(label) : Html::text(upperText(value));
}

Html TITLE(std::string_view name, std::string_view label) {
  if (name.empty()) return FILL(label);
  // The parties in capitals; what stands between them ("v.", "vs") in
  // lower case.
  std::string title;
  // The offset in `name` up to which text is copied. If "Ade Bola V. Eko Ltd" splits into its two
  // names, the first ends at 8, the gap from 8 to 12 becomes " v. ", and the second starts at 12.
  size_t done = 0;
  for (std::string_view part : versusParts(name)) {
    // The subtraction gives an offset only because the parts are views into `name` itself; parts
    // copied into strings of their own would break it.
    size_t at = static_cast<size_t>(part.data() - name.data());
    title += lowerAscii(name.substr(done, at - done));
    title += upperText(part);
    done = at + part.size();
  }
  return Html::text(title);
}

Html V(std::string_view value, std::string_view label) {
  return value.empty() ? FILL(label) : Html::text(value);
}

Html P(int number, const Html& text) {
  return h("<p><b>{}.</b> {}</p>", number, text);
}

std::string ordinal(int day) {
  int last = day % 10;
  // Tested before the last digit, which would mislead here: 12 gives "12th", while 22 goes on to
  // its last digit and gives "22nd".
  bool teen = day % 100 >= 11 && day % 100 <= 13;
  const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(day) + suffix;
}

Html datedLine(const CivilDate& today) {
  return h("Dated this {} day of {}, {}.", ordinal(today.day), monthName(today.month), today.year);
}

Html signatureRule() {
  return Html::literal("______________________________");
}

namespace {

// One party's row of the parties table: name and role.
Html partyRow(const Html& name, std::string_view role) {
  return h(
      "<tr><td style=\"padding:1mm 0\"><b>{}</b></td><td style=\"padding:1mm 0;"
      "text-align:right\"><b>{}</b></td></tr>",
      name, role);
}

}  // namespace

Html capt(const TemplateContext& t, const Html& title, CaptOptions o) {
  Html html =
      Html::literal("<h2 style=\"text-align:center\">IN THE HIGH COURT OF LAGOS STATE</h2>");
  // One place fills both blanks, the division and the sitting; without it each blank has its own
  // label.
  if (t.place.empty()) {
    html += h("<p style=\"text-align:center\">IN THE {}<br>HOLDEN AT {}</p>",
              FILL("JUDICIAL DIVISION"), FILL("PLACE"));
  } else {
    std::string place = upperText(t.place);
    html += h("<p style=\"text-align:center\">IN THE {} JUDICIAL DIVISION<br>HOLDEN AT {}</p>",
              place, place);
  }
  // An unknown judge leaves the line out and gets no placeholder.
  if (!t.c.judge.empty() && !o.noJudge)
    html += h("<p style=\"text-align:center\">BEFORE {}</p>", upperText(t.c.judge));
  Html motionNo = o.motion ? h("<br><b>MOTION NO: {}</b>", FILL("motion number")) : Html();
  html += h("<p style=\"text-align:right\"><b>SUIT NO: {}</b>{}</p>", V(t.c.suit, "suit number"),
            motionNo);

  std::string claimantRole = "CLAIMANT", defendantRole = "DEFENDANT";
  // With `us` "Defendant" and moverUs false, both sides of the comparison are false, so they agree
  // and the claimant is the applicant; with moverUs true they differ and the defendant is. Unless
  // `motion` is set, moverUs has no effect.
  if (o.motion) {
    // The applicant is whichever party moves: ours when `moverUs`.
    bool claimantMoves = (t.us == "Claimant") == o.moverUs;
    claimantRole += claimantMoves ? "/APPLICANT" : "/RESPONDENT";
    defendantRole += claimantMoves ? "/RESPONDENT" : "/APPLICANT";
  }
  // The class, the colspan and these style properties are all on the lists cleanDraft and
  // keptStyle allow, so the table keeps its look after editing. A class or property not listed
  // there would be lost.
  html +=
      h("<p>BETWEEN:</p><table class=\"parties-t\" style=\"border-collapse:collapse\">{}<tr><td "
        "colspan=\"2\" style=\"padding:1mm 0;text-align:center\">AND</td></tr>{}</table>",
        partyRow(UP(t.cl, "CLAIMANT'S NAME"), claimantRole),
        partyRow(UP(t.df, "DEFENDANT'S NAME"), defendantRole));
  html += h("<h3 style=\"text-align:center;text-decoration:underline\">{}</h3>", title);
  return html;
}

Html sign(const TemplateContext& t, std::string_view role) {
  const FirmSettings& s = t.S;
  // The middle dot goes in only between two values, so a phone or an email alone prints without a
  // stray separator.
  std::string contact = s.phone;
  if (!s.phone.empty() && !s.email.empty()) contact += " \xC2\xB7 ";
  contact += s.email;
  Html lines =
      h("{}<br><b>{}</b><br>{}<br>Counsel to the {}", signatureRule(),
        V(t.counsel, "counsel's name"), s.firm, role.empty() ? std::string_view(t.us) : role);
  for (std::string_view line : {std::string_view(s.address), std::string_view(contact)})
    if (!line.empty()) lines += h("<br>{}", line);
  return h("<p>{}</p><p style=\"text-align:right\">{}</p>", datedLine(t.today), lines);
}

Html serveOn(const TemplateContext& t) {
  return h("<p><b>FOR SERVICE ON:</b><br>The {}, {}<br>c/o {}</p>", t.them, V(t.theirs, "name"),
           FILL("their counsel's name and address for service"));
}

// Only the year comes from today's date; the day and month wait for the swearing.
Html oath(const TemplateContext& t) {
  return h(
      "<p style=\"text-align:right;margin-top:6mm\">{}<br>DEPONENT</p><p>Sworn to at the High "
      "Court Registry, {}, this {} day of {}, {}.</p><p>BEFORE ME</p><p>{}<br>COMMISSIONER FOR "
      "OATHS</p>",
      signatureRule(), V(t.place, "place"), FILL("day"), FILL("month"), t.today.year,
      signatureRule());
}

// Names `us` as the applicant, which agrees with a caption made with both motion and moverUs set.
Html motionHead(const TemplateContext& t) {
  return h(
      "<p style=\"text-align:center\"><b>BROUGHT PURSUANT TO {} AND UNDER THE INHERENT "
      "JURISDICTION OF THE HONOURABLE COURT</b></p><p>TAKE NOTICE that this Honourable Court will "
      "be moved on the {} day of {}, {}, at the hour of 9 o'clock in the forenoon or so soon "
      "thereafter as counsel may be heard on behalf of the {}/Applicant, praying the Court for the "
      "following orders:</p>",
      FILL("Order and Rule of the High Court of Lagos State (Civil Procedure) Rules, and any "
           "enabling law"),
      FILL("day"), FILL("month"), t.today.year, t.us);
}

Html letterHead(const TemplateContext& t) {
  return h("<p style=\"text-align:right\"><b>{}</b><br>{}<br>{}</p>", t.S.firm, t.S.address,
           longDate(t.today));
}

Html letterClose(const TemplateContext& t) {
  return h("<p>Yours faithfully,</p><p>{}<br><b>{}</b><br>For: {}</p>", signatureRule(),
           V(t.counsel, "counsel's name"), t.S.firm);
}

}  // namespace dw
