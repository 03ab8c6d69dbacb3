// The case form: a new case (with its drop zone that fills the form from
// documents) or the details of an existing one, and the conflict box under
// its fields, redrawn as the user types.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/html.h"
#include "documents/read_files.h"
#include "model/records.h"
#include "shell/request.h"

namespace dw {

// The form's fields as the page last sent them.
struct CaseFormValues {
  std::string name, ref, suit, side = "plaintiff", next, client, court, judge;
  bool reviewed = false;  // "I have reviewed this…" is ticked

  static CaseFormValues of(const Case& c);
  static CaseFormValues of(const Request& req);
};

// While the form is open: the case it edits (none for a new case), and the
// documents read through its drop zone, whose bytes are already stored.
struct CaseFormState {
  std::optional<std::string> editing;
  std::vector<ReadingResult> pending;
  int reading = 0;  // batches of files still being read into the form
  // The parties (case name, client and side) "I have reviewed this…" was
  // ticked for; none while it is not ticked.
  std::optional<std::string> reviewedFor = {};

  // A tick holds for the parties it was given for (by the box's own
  // change): once either party changes, `values.reviewed` is cleared and
  // must be given again.
  void holdTick(CaseFormValues& values);
  // Whether the tick `values` carry was given for their parties.
  bool tickHolds(const CaseFormValues& values) const;
};

// The form a request comes from, by the case it names ("editing", empty for
// a new case): the session's open form when it is that one; another case's
// edit form (a second tab opened a form meanwhile) as it was opened, without
// the open form's documents or tick; nothing for a new-case form that is no
// longer open, whose documents went with it.
std::optional<CaseFormState> formOf(const std::optional<CaseFormState>& open, const Request& req);

// `caseForm`: the dialog.
Html caseForm(const PracticeData& data, const CaseFormState& form, const CaseFormValues& values);
// What the form element (id "case-form") holds; `status` is the drop zone's
// status line.
Html caseFormBody(const PracticeData& data, const CaseFormState& form, const CaseFormValues& values,
                  const Html& status = {});

// The conflict box for the form's values.
Html conflictBox(const PracticeData& data, const CaseFormState& form, const CaseFormValues& values);

// Whether saving must wait for "I have reviewed this…": a high finding and
// the box not ticked.
bool conflictUnconfirmed(const PracticeData& data, const CaseFormState& form,
                         const CaseFormValues& values);

}  // namespace dw
