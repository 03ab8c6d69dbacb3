/*
 * Builds the case form and its conflict box, and decides whether a save may go ahead. Values
 * arrive from a case or from a request, formOf finds the form state they belong to, and the box is
 * drawn from both together with the practice data. The same findings feed the box and
 * conflictUnconfirmed, so a high finding that blocks the save is also one the user sees with its
 * tick box. The tick is tied to the parties: holdTick records them as the user edits, and
 * tickHolds compares them again on saving.
 */
#include "modules/tracker/cases/case_form.h"

#include "base/plain_text.h"
#include "base/text.h"
#include "base/typed_date.h"
#include "shell/date_input.h"
#include "tools/conflict_check.h"
#include "tracker/case_lifecycle.h"

namespace dw {

namespace {

std::vector<ConflictFinding> findings(const PracticeData& data, const CaseFormState& form,
                                      const CaseFormValues& v) {
  // The case being edited is named to the check so that its own record does not count as a
  // conflict with it.
  return conflictCheck(
      data, trim(v.name), trim(v.client), v.side,
      form.editing ? std::optional<std::string_view>(*form.editing) : std::nullopt);
}

size_t otherCases(const PracticeData& data, const CaseFormState& form) {
  // The edited case is taken off if it is still on record: with 12 cases, a new case is checked
  // against 12 and an edit against 11. If the case was deleted meanwhile, nothing is subtracted.
  return data.cases.size() - (form.editing && data.find(*form.editing) ? 1 : 0);
}

Html textField(const char* label, const char* name, const std::string& value,
               const char* placeholder, const Html& extra = {}) {
  // The name "suit" gives the id "cf-suit" and the request field "suit". Whatever is passed as
  // extra lands directly behind the last attribute, so it must start with a space.
  return h(
      "<div class=\"field\"><label for=\"cf-{}\">{}</label><input id=\"cf-{}\" name=\"{}\" "
      "value=\"{}\" placeholder=\"{}\" autocomplete=\"off\"{}></div>",
      name, label, name, name, value, placeholder, extra);
}

}  // namespace

CaseFormValues CaseFormValues::of(const Case& c) {
  // Filled by position, so the order must follow the fields of CaseFormValues. The last one,
  // reviewed, starts as false: a form opened on a stored case has no tick yet.
  return {c.name, c.ref, c.suit, c.side, c.next, c.client, c.court, c.judge, false};
}

CaseFormValues CaseFormValues::of(const Request& req) {
  CaseFormValues v;
  v.name = req.text("name");
  v.ref = req.text("ref");
  v.suit = req.text("suit");
  // Anything but "defendant", a missing field included, reads as plaintiff, so side has one of two
  // values from here on.
  v.side = req.text("side") == "defendant" ? "defendant" : "plaintiff";
  v.next = typedDateValue(req.text("next"));
  v.client = req.text("client");
  v.court = req.text("court");
  v.judge = req.text("judge");
  // A ticked checkbox without a value of its own is sent by browsers as "on", hence the second
  // test.
  v.reviewed = req.flag("reviewed") || req.text("reviewed") == "on";
  return v;
}

namespace {

std::string partiesOf(const CaseFormValues& values) {
  // Trimmed, so a stray space around a name does not undo a tick. The line breaks keep the parts
  // apart: client "Ade" for the plaintiff gives "Ade v. Bello", "Ade" and "plaintiff" on three
  // lines.
  return std::string(trim(values.name)) + '\n' + std::string(trim(values.client)) + '\n' +
         values.side;
}

}  // namespace

std::optional<CaseFormState> formOf(const std::optional<CaseFormState>& open, const Request& req) {
  std::string named = req.text("editing");
  std::optional<std::string> editing;
  if (!named.empty()) editing = named;
  // Two absent ids also compare equal, which is how a new-case request finds the open new-case
  // form. With the form for case A open, a request naming B gets a fresh state for B, and one
  // naming no case gets nothing.
  if (open && open->editing == editing) return open;
  if (editing) return CaseFormState{editing, {}};
  return std::nullopt;
}

void CaseFormState::holdTick(CaseFormValues& values) {
  // A first tick has no recorded parties and is accepted. If it was given for "Ade v. Bello" and
  // the name becomes "Ade v. Cole", the page still sends the tick, but it is cleared here.
  if (values.reviewed && reviewedFor && *reviewedFor != partiesOf(values)) values.reviewed = false;
  // Clearing the record along with the tick lets the next tick count as a first one, for the new
  // parties.
  reviewedFor = values.reviewed ? std::optional(partiesOf(values)) : std::nullopt;
}

bool CaseFormState::tickHolds(const CaseFormValues& values) const {
  // With nothing recorded, the empty optional equals no string, so a tick that never passed
  // through holdTick does not hold.
  return values.reviewed && reviewedFor == partiesOf(values);
}

bool conflictUnconfirmed(const PracticeData& data, const CaseFormState& form,
                         const CaseFormValues& values) {
  // Callers must have settled reviewed with tickHolds or holdTick first, since a true value here
  // skips the check altogether. Findings that are not high do not hold up a save.
  if (values.reviewed) return false;
  for (auto& f : findings(data, form, values))
    if (f.high) return true;
  return false;
}

namespace {

// Another case recorded with the same suit number: said, not refused (a
// suit may be refiled, or one case kept for two clients).
Html sameSuitNote(const PracticeData& data, const CaseFormState& form,
                  const CaseFormValues& values) {
  // Stops at the first match, so one case is named even if several share the number; the edited
  // case is passed over.
  for (const Case& c : data.cases)
    if ((!form.editing || c.id != *form.editing) && sameSuit(values.suit, c.suit))
      return h(
          "<div class=\"cc neutral\" role=\"status\"><b>Suit number in use</b> <span "
          "class=\"mono\">{}</span> is also the suit number of {} (<span "
          "class=\"mono\">{}</span>). Check it before saving.</div>",
          trim(values.suit), c.name, c.ref);
  return {};
}

Html findingsBox(const PracticeData& data, const CaseFormState& form,
                 const CaseFormValues& values) {
  std::string cases =
      plural(static_cast<int64_t>(otherCases(data, form)), "existing case", "existing cases");
  auto found = findings(data, form, values);
  size_t high = 0;
  // Counts the high findings. With three findings of which one is high, the heading says one
  // possible conflict while the list below still shows all three.
  for (auto& f : found) high += f.high;
  // A name without "v." names one party only; the check still runs on it,
  // and a high finding shows with its tick box, since it would refuse the save.
  if (!namesBothParties(values.name) && high == 0)
    return h(
        "<div class=\"cc neutral\" role=\"status\"><b>Conflict check</b> Enter the case name "
        "as \xE2\x80\x9C"
        "Claimant v. Defendant\xE2\x80\x9D to check both parties against your {}.</div>",
        cases);
  if (found.empty())
    return h(
        "<div class=\"cc ok\" role=\"status\"><b>Conflict check: no matches</b> Neither party "
        "appears in your {}.</div>",
        cases);
  std::string heading =
      high ? "Conflict check: " +
                 plural(static_cast<int64_t>(high), "possible conflict", "possible conflicts")
           : "Conflict check: " +
                 plural(static_cast<int64_t>(found.size()), "related case", "related cases");
  Html items;
  for (auto& f : found) items += h("<li>{}</li>", f.text);
  Html tick;
  // Ticking the box sends ccInput, which is what records the parties for the tick. Without that
  // round trip the save would be refused.
  if (high)
    tick =
        h("<label class=\"cc-review\"><input type=\"checkbox\" name=\"reviewed\" "
          "data-change=\"ccInput\"{}> I have reviewed this. There is no conflict, or the "
          "affected clients have given informed consent.</label>",
          when(values.reviewed, " checked"));
  return h("<div class=\"cc {}\" role=\"status\"><b>{}</b><ul>{}</ul>{}</div>",
           high ? "bad" : "neutral", heading, items, tick);
}

}  // namespace

Html conflictBox(const PracticeData& data, const CaseFormState& form,
                 const CaseFormValues& values) {
  // Returns the contents without the surrounding "cc-box" element, because ccInput puts a fresh
  // copy inside the one already on the page.
  return findingsBox(data, form, values) + sameSuitNote(data, form, values);
}

Html caseForm(const PracticeData& data, const CaseFormState& form, const CaseFormValues& v) {
  // Dismissing the dialog is given the same action as its Cancel button, cancelCase, so documents
  // already read into the form are deleted from the store.
  return h(
      "<form class=\"case-form\" id=\"case-form\" data-act=\"saveCase\" "
      "data-dismiss=\"cancelCase\">{}</form>",
      caseFormBody(data, form, v));
}

Html caseFormBody(const PracticeData& data, const CaseFormState& form, const CaseFormValues& v,
                  const Html& status) {
  const bool editing = form.editing.has_value();
  Html drop;
  // Only a new case takes documents here, since the edit branch of saveCase does not file any. The
  // status text is therefore not shown on an edit form.
  if (!editing)
    drop =
        h("<div class=\"dropzone\" data-drop=\"formFiles\"><p><b>Fill from a document.</b> Upload "
          "the writ, statement of claim, hearing notice or an Excel case sheet and the details "
          "below are filled in for you to check.</p><label class=\"btn small\">Choose files<input "
          "type=\"file\" class=\"vh\" multiple accept=\".pdf,.docx,.doc,.xlsx,.xls,.csv\" "
          "data-upload=\"formFiles\"></label><div class=\"src dz-status\" id=\"cf-status\" "
          "aria-live=\"polite\">{}</div></div>",
          status);
  Html side =
      h("<div class=\"field\"><label for=\"cf-side\">Acting for</label><select id=\"cf-side\" "
        "name=\"side\" data-change=\"ccInput\"{}><option value=\"plaintiff\"{}>Claimant / "
        "Plaintiff</option><option value=\"defendant\"{}>Defendant</option></select></div>",
        when(editing, " disabled"), when(v.side == "plaintiff", " selected"),
        when(v.side == "defendant", " selected"));
  Html fields =
      h("<div class=\"field\"><label for=\"cf-name\">Case name</label><input id=\"cf-name\" "
        "name=\"name\" value=\"{}\" placeholder=\"E.g. Adeyemi v. Lagos Mainland Properties Ltd\" "
        "required aria-required=\"true\" autocomplete=\"off\" data-input=\"ccInput\"></div>",
        v.name);
  fields += h("<div class=\"grid2\">{}{}</div>",
              textField("Internal reference", "ref", v.ref, "Assigned on save",
                        Html::literal(" class=\"mono\" spellcheck=\"false\"")),
              textField("Suit number", "suit", v.suit, "LD/1234/GCM/2026",
                        Html::literal(" class=\"mono\" spellcheck=\"false\" "
                                      "data-input=\"ccInput\"")));
  fields +=
      h("<div class=\"grid2\">{}<div class=\"field\"><label for=\"cf-next\">Next court date</label>"
        "{}</div></div>",
        side, dateInput(Html::literal("id=\"cf-next\" name=\"next\""), v.next));
  fields +=
      h("<div class=\"field\"><label for=\"cf-client\">Client</label><input id=\"cf-client\" "
        "name=\"client\" value=\"{}\" autocomplete=\"off\" data-input=\"ccInput\"></div>",
        v.client);
  fields += h("<div class=\"grid2\">{}{}</div>",
              textField("Division", "court", v.court, "Ikeja Division"),
              textField("Judge", "judge", v.judge, ""));
  // The side of a case never changes: a disabled choice is not sent, so the
  // edit form carries it as it is.
  if (editing) fields += h("<input type=\"hidden\" name=\"side\" value=\"{}\">", v.side);
  // The case the form was opened for travels with it: another tab of the
  // session may open another form meanwhile.
  fields += h("<input type=\"hidden\" name=\"editing\" value=\"{}\">", form.editing.value_or(""));
  // The ids "cc-box" and "cf-err" are the places that ccInput and the refusals of saveCase write
  // to, so they must keep matching the names used there.
  return h(
      "<h2>{}</h2>{}{}<div id=\"cc-box\">{}</div><p class=\"err\" id=\"cf-err\" "
      "role=\"alert\"></p><div class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"cancelCase\">Cancel</button><button type=\"submit\" class=\"btn primary\">{}"
      "</button></div>",
      editing ? "Edit case details" : "New case", drop, fields, conflictBox(data, form, v),
      editing ? "Save changes" : "Create case");
}

}  // namespace dw
