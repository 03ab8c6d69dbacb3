// Evidence and trial papers: witness statement, list of witnesses, list of
// documents, affidavit of service, final written address.
#include <algorithm>

#include "base/dates.h"
#include "base/text_case.h"
#include "drafting/blocks.h"
#include "drafting/catalogue_builds.h"

namespace dw::drafts {

namespace {

// "<US>'S <what>": a list or an address filed by the practice's party.
Html ourTitle(const TemplateContext& t, std::string_view what) {
  // Only the party is put in capitals here, so `what` must be passed in capitals already:
  // "Claimant" and "LIST OF WITNESSES" give "CLAIMANT'S LIST OF WITNESSES".
  return h("{}'S {}", upperText(t.us), what);
}

// A file name without its final extension.
std::string_view withoutExtension(std::string_view name) {
  // Only the last dot counts: "deed.v2.pdf" gives "deed.v2". A name without a dot, or with its
  // only dot in front, is returned whole, so the result is empty only for an empty name. It is a
  // view into `name` and must not outlive it.
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// The documents relied on: the case's exhibits and correspondence (tabs C
// and D), earliest first, undated first, in list order on equal dates.
Html documentRows(const Case& c) {
  // Pointers into c.docs, so sorting moves no documents and leaves the case's own order as it was.
  std::vector<const CaseDocument*> docs;
  for (auto& d : c.docs)
    if (d.section == "C" || d.section == "D") docs.push_back(&d);
  // An empty date compares less than any other, which puts undated documents first. The sort has
  // to be stable, or documents of the same date could change places from one draft to the next.
  std::stable_sort(docs.begin(), docs.end(),
                   [](const CaseDocument* a, const CaseDocument* b) { return a->date < b->date; });
  Html rows;
  int n = 0;
  for (const CaseDocument* d : docs)
    rows +=
        h("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>", ++n, withoutExtension(d->name),
          d->date.empty() ? FILL("date") : Html::text(fmtDate(d->date)), FILL("status"));
  // With nothing to list, three numbered rows of placeholders keep the table from having an empty
  // body.
  if (docs.empty())
    for (int i = 1; i <= 3; ++i)
      rows += h("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>", i, FILL("document"),
                FILL("date"), FILL("status"));
  return rows;
}

}  // namespace

// Takes nothing from the case: all five particulars are placeholders. aos has an opening of its
// own, worded for a process server.
Html deponentIntro() {
  return h(
      "<p>I, {}, {}, {}, Nigerian citizen, {} of {}, do hereby make oath and state as follows:</p>",
      FILL("full name"), FILL("gender"), FILL("religion"), FILL("occupation"), FILL("address"));
}

// Closes with the jurat and not with sign, because the witness swears the statement and counsel
// does not sign it.
Html wso(const TemplateContext& t) {
  Html html = capt(t, h("WITNESS STATEMENT ON OATH OF {}", FILL("NAME OF WITNESS")), kNoJudge);
  html += deponentIntro();
  // The label is plain text that FILL escapes, so the party's name is joined in as a string. The
  // hex bytes are an ellipsis in UTF-8; a hex escape runs on through any hex digit, so a letter
  // from a to f must not directly follow one.
  html += P(1, h("That I am {} and by virtue of my position I am conversant with the facts of "
                 "this case.",
                 FILL("the \xE2\x80\xA6 of the " + t.us + " / a witness in this suit")));
  // Numbers passed to P are plain text in the draft, so paragraphs added here in the editor do not
  // renumber those below.
  html += P(2, FILL("facts within the witness's personal knowledge, one per paragraph"));
  html += P(3, FILL("documents the witness will tender, identified by date"));
  html += P(4, Html::literal("That I make this statement in good faith, believing its contents to "
                             "be true and in accordance with the Oaths Act."));
  return html + oath(t);
}

Html low(const TemplateContext& t) {
  Html html = capt(t, ourTitle(t, "LIST OF WITNESSES"), kNoJudge);
  html +=
      h("<p>The {} intends to call the following witnesses at the trial of this suit:</p>", t.us);
  // The witnesses are not read from the case; three blank rows are a start for the user to fill or
  // extend.
  Html rows;
  for (int i = 1; i <= 3; ++i)
    rows += h("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>", i, FILL("name"),
              FILL("address"), FILL("facts to be proved"));
  html +=
      h("<table><thead><tr><th>No.</th><th>Name</th><th>Address or description</th><th>Nature of "
        "evidence</th></tr></thead><tbody>{}</tbody></table>",
        rows);
  html +=
      h("<p>The {} reserves the right to call any other witness as may become necessary, with the "
        "leave of Court.</p>",
        t.us);
  return html + sign(t);
}

Html lod(const TemplateContext& t) {
  Html html = capt(t, ourTitle(t, "LIST OF DOCUMENTS"), kNoJudge);
  html += h("<p>The {} shall rely on the following documents at the trial of this suit:</p>", t.us);
  // The four headings must match the four cells of each row in documentRows, both in its listed
  // rows and in its blank ones. The last column is a placeholder even for a known document.
  html +=
      h("<table><thead><tr><th>No.</th><th>Document</th><th>Date</th><th>Original, copy or CTC</th>"
        "</tr></thead><tbody>{}</tbody></table>",
        documentRows(t.c));
  // The roles turn round here: the other party holds the originals, and ours falls back on copies.
  html +=
      h("<p><b>Notice to produce:</b> The {} is hereby given notice to produce at the trial the "
        "originals of {}, failing which the {} shall rely on copies.</p>",
        t.them, FILL("documents in the " + t.them + "'s possession"), t.us);
  return html + sign(t);
}

Html aos(const TemplateContext& t) {
  Html html = capt(t, Html::literal("AFFIDAVIT OF SERVICE"), kNoJudge);
  html += h("<p>I, {}, {}, Nigerian citizen, {}, do hereby make oath and state as follows:</p>",
            FILL("name of bailiff or process server"), FILL("gender"),
            FILL("bailiff of the High Court of Lagos State"));
  // Goes inside a placeholder's label, so a missing place becomes an ellipsis there and not a
  // second placeholder. Even with a known place the whole phrase stays a placeholder, to be
  // confirmed by the deponent.
  std::string division = t.place.empty() ? "\xE2\x80\xA6" : t.place;
  html += P(1, h("That I am {} and I am conversant with the facts of service in this suit.",
                 FILL("a bailiff attached to the " + division + " Judicial Division")));
  // The party served and its name come from the case; the date, time, processes and address are
  // left for the server to state.
  html += P(2, h("That on the {} at about {}, I served the {} on the {}, {}, at {}.", FILL("date"),
                 FILL("time"),
                 FILL("writ of summons, statement of claim, witness statement(s) on oath, list of "
                      "witnesses and list of documents"),
                 t.them, V(t.theirs, "name"), FILL("address")));
  html += P(3, h("That I effected service by {}.",
                 FILL("delivering the processes personally to \xE2\x80\xA6 / leaving them with "
                      "\xE2\x80\xA6, who accepted service on behalf of the " +
                      t.them)));
  html += P(4, Html::literal("That I make this affidavit in good faith, believing its contents to "
                             "be true and in accordance with the Oaths Act."));
  return html + oath(t);
}

// Unlike the other papers here it is captioned without kNoJudge, so the judge is named when the
// case has one.
Html fwa(const TemplateContext& t) {
  Html html = capt(t, ourTitle(t, "FINAL WRITTEN ADDRESS"));
  // Section numbers are typed into the headings and again into the paragraphs ("2.0", then "2.1"),
  // so moving or adding a section means changing both by hand.
  auto heading = [](const char* text) { return h("<p><b>{}</b></p>", text); };
  html += heading("1.0 INTRODUCTION");
  html +=
      h("<p>1.1 This is the final written address of the {} in this suit, filed pursuant to "
        "{}.</p><p>1.2 {}</p>",
        t.us, FILL("Order and Rule of the Rules"),
        FILL("brief summary of the claim and the reliefs sought"));
  html += heading("2.0 SUMMARY OF FACTS AND EVIDENCE");
  html += h("<p>2.1 {}</p>",
            FILL("witnesses called, exhibits tendered and the effect of the evidence"));
  html += heading("3.0 ISSUES FOR DETERMINATION");
  html += h("<p>3.1 The {} submits the following issue(s) for determination:<br>(i) {}</p>", t.us,
            FILL("Whether \xE2\x80\xA6"));
  html += heading("4.0 ARGUMENT");
  html += h("<p>4.1 {}</p>",
            FILL("argument on issue one, citing authorities you have verified as current and not "
                 "overruled"));
  html += heading("5.0 CONCLUSION");
  // The label offers both outcomes because the address may be for either party; the user keeps the
  // one that fits.
  html += h("<p>5.1 We urge the Court to {} with costs.</p>",
            FILL("grant the reliefs sought / dismiss the claim"));
  html += heading("LIST OF AUTHORITIES");
  html +=
      h("<p>Cases: {}<br>Statutes and Rules: {}</p>", FILL("\xE2\x80\xA6"), FILL("\xE2\x80\xA6"));
  // An address is counsel's argument and not evidence, so it is signed and has no jurat.
  return html + sign(t);
}

}  // namespace dw::drafts
