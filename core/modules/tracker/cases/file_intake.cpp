/*
 * Brings uploaded files into the practice in two steps: a background read, then a filing step that
 * is given the context again. readThenFile starts the read for "ingest" and "formFiles" and hands
 * the ReadingBatch to fileIntoCase or fileIntoForm; "importRegister" schedules its own read of a
 * spreadsheet and then calls importCases. Time passes between the steps, so filing looks its case
 * or form up again and drops the stored bytes if it has gone. fileIntoCase leaves its Review in
 * TrackerView, where "applyReview" later uses it up.
 */
#include "modules/tracker/cases/file_intake.h"

#include <algorithm>

#include "base/text.h"
#include "documents/read_files.h"
#include "modules/tracker/cases/case_form.h"
#include "modules/tracker/cases/import_report.h"
#include "modules/tracker/cases/register_import.h"
#include "modules/tracker/cases/review_dialog.h"
#include "modules/tracker/tracker_view.h"

namespace dw {

namespace {

// The files of the uploads read one after another, in the order sent; a file
// that did not arrive whole gives its message in its place.
ReadingBatch readUploads(std::vector<Result<UploadedFile>> files, DocumentStore& store,
                         const Background::Tell& tell) {
  ReadingBatch batch;
  for (auto& file : files) {
    if (!file) {
      batch.errors.push_back(file.message());
      continue;
    }
    ReadingBatch one = readFiles({std::move(*file)}, store, tell);
    for (auto& r : one.results) batch.results.push_back(std::move(r));
    for (auto& e : one.errors) batch.errors.push_back(std::move(e));
  }
  return batch;
}

// Starts reading the uploads the request names; `file` then files them.
Reply readThenFile(Context& ctx, const Request& req,
                   std::function<Reply(Context&, ReadingBatch&)> file) {
  std::vector<std::string> tokens = req.list("uploads");
  // With no known upload behind the tokens the request fails here, before background work starts;
  // formFiles relies on that error to leave its counter alone.
  if (ctx.uploads.names(ctx.sessionId, tokens).empty())
    return Reply::failure("The files did not arrive. Choose them again.");
  Uploads& uploads = ctx.uploads;
  DocumentStore& store = ctx.documents;
  std::string session = ctx.sessionId;
  // The locals end with this call while the work runs on, so session and tokens are captured by
  // value.
  ctx.later<ReadingBatch>(
      Effect::practice,
      [&uploads, &store, session, tokens](const Background::Tell& tell) {
        return readUploads(uploads.take(session, tokens), store, tell);
      },
      std::move(file));
  // The busy overlay comes from the work itself, through the same stream of
  // events as its end, so the two cannot arrive the other way round.
  return Reply{};
}

// Deletes what reading stored for documents that no case or form will hold.
void dropBytes(Context& ctx, const ReadingBatch& batch) {
  for (auto& r : batch.results) ctx.documents.del(r.doc.id);
}

// Filing into the case, once the files are read.
Reply fileIntoCase(Context& ctx, const std::string& caseId, ReadingBatch& batch) {
  // Looked up by id and not through a kept pointer, since cases can be added or deleted during the
  // read.
  Case* c = ctx.data.find(caseId);
  if (!c) {
    dropBytes(ctx, batch);
    return Reply::failure("The case was deleted before its documents were filed.");
  }
  for (auto& r : batch.results) c->docs.push_back(r.doc);
  if (batch.results.empty()) {
    Reply r;
    r.unchanged = true;
    if (!batch.errors.empty()) r.toast = batch.errors.front();
    return r;
  }
  documentsChanged(ctx, caseId);
  Review review = reviewOf(*c, batch.results);
  Reply r;
  r.modal = reviewDialog(*c, review, batch.results, batch.errors);
  // Moved only after reviewDialog has read it; applyReview finds it here when the dialog is
  // submitted.
  ctx.view<TrackerView>().review = std::move(review);
  return r;
}

// The new-case form, filled from the documents read into it.
Reply fileIntoForm(Context& ctx, CaseFormValues values, ReadingBatch& batch) {
  auto& form = ctx.view<TrackerView>().form;
  if (!form || form->editing) {  // the form was left while the files were read
    dropBytes(ctx, batch);
    Reply r;
    r.unchanged = true;
    if (!batch.results.empty())
      r.error =
          plural(static_cast<int64_t>(batch.results.size()), "document was", "documents were") +
          " read after the new-case form was closed, and not filed. Add " +
          (batch.results.size() == 1 ? "it" : "them") + " to the case again.";
    return r;
  }
  // Pairs with the increment in formFiles: one finished read takes one off, and the count stops at
  // zero.
  form->reading = std::max(0, form->reading - 1);
  int filled = 0;
  bool scanned = false;
  for (auto& result : batch.results) {
    const CaseDetails& found = result.fields;
    // Each slot ties a form value to the detail that may fill it. A filled slot is no longer
    // empty, so with suit numbers in two documents the first fills the field and the second is
    // passed over.
    std::pair<std::string*, const std::optional<std::string>*> slots[] = {
        {&values.name, &found.name},   {&values.suit, &found.suit},
        {&values.ref, &found.ref},     {&values.court, &found.court},
        {&values.judge, &found.judge}, {&values.client, &found.client},
        {&values.next, &found.next}};
    for (auto& [field, value] : slots) {
      if (!*value || !field->empty()) continue;  // nothing typed is overwritten
      *field = **value;
      ++filled;
      scanned = scanned || result.fromScan();
    }
    // The side is handled apart from the slots: each document that gives one sets it, so the last
    // wins, and it is not counted in filled.
    if (found.side) values.side = *found.side;
    form->pending.push_back(result);
  }
  // The count covers all documents waiting in the form, earlier batches included, while filled
  // counts this batch alone.
  Html status = Html::text(plural(static_cast<int64_t>(form->pending.size()),
                                  "document ready to file. ", "documents ready to file. "));
  status += filled ? "Filled in " + plural(filled, "detail", "details") +
                         (scanned ? ", some read from a scan" : "") + "; please check them."
                   : std::string("No case details found; fill in the form below.");
  for (auto& e : batch.errors) status += h("<span class=\"err\">{}</span>", e);
  Reply r;
  r.unchanged = true;
  r.set["case-form"] = caseFormBody(ctx.data, *form, values, status);
  return r;
}

}  // namespace

void addFileIntakeActions(Actions& a) {
  a.add("ingest", Effect::work, [](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    if (!c) return Reply::failure("Open a case first.");
    std::string caseId = c->id;
    return readThenFile(ctx, req, [caseId](Context& ctx, ReadingBatch& batch) {
      return fileIntoCase(ctx, caseId, batch);
    });
  });
  a.add("applyReview", Effect::practice, [](Context& ctx, const Request& req) {
    auto& pending = ctx.view<TrackerView>().review;
    Reply r;
    r.closeModal = true;
    // With no review waiting, or its case gone, the dialog just closes and nothing is changed.
    Case* c = pending ? ctx.data.find(pending->caseId) : nullptr;
    if (!c) {
      r.unchanged = true;
      return r;
    }
    int applied = 0;
    // Goes through what the review offered, not what the request names, so a field or item outside
    // the review cannot be changed. The prefixes d- and i- must match the input names reviewDialog
    // writes.
    for (auto& d : pending->details)
      if (req.flag(("d-" + d.field).c_str()) || req.text(("d-" + d.field).c_str()) == "on") {
        fieldOf(*c, d.field) = d.value;
        ++applied;
      }
    for (auto& id : pending->items)
      if (req.text(("i-" + id).c_str()) == "on") {
        c->checks.mark(id).done = true;  // its note is kept
        ++applied;
      }
    // Once the review is used up, a second submit of the same dialog ends in the early return
    // above.
    pending.reset();
    r.unchanged = applied == 0;
    r.toast = applied ? "Updated " + plural(applied, "item", "items") : "No changes made";
    return r;
  });
  a.add("formFiles", Effect::work, [](Context& ctx, const Request& req) {
    auto& form = ctx.view<TrackerView>().form;
    if (!form || form->editing) return Reply::failure("Open the new-case form first.");
    CaseFormValues values = CaseFormValues::of(req);
    Reply r = readThenFile(ctx, req, [values](Context& ctx, ReadingBatch& batch) {
      return fileIntoForm(ctx, values, batch);
    });
    // Counted only if a read was started, since no fileIntoForm follows a failed start to count it
    // down again.
    if (!r.error) ++form->reading;
    return r;
  });
  a.add("importRegister", Effect::work, [](Context& ctx, const Request& req) {
    std::vector<std::string> tokens = req.list("uploads");
    if (tokens.empty()) return Reply{};  // no file chosen
    tokens.resize(1);                    // a register is one spreadsheet
    Uploads& uploads = ctx.uploads;
    std::string session = ctx.sessionId;
    ctx.later<Result<std::vector<CaseDetails>>>(
        Effect::practice,
        [&uploads, session, tokens](const Background::Tell& tell) {
          tell("Reading register\u2026");
          return readRegisterFile(uploads.take(session, tokens));
        },
        [](Context& ctx, Result<std::vector<CaseDetails>>& rows) {
          if (!rows) return Reply::failure(rows.message());
          ImportOutcome outcome = importCases(ctx.data, *rows);
          Reply r;
          r.toast = outcome.message();
          if (!outcome.conflicts.empty()) r.modal = importReport(outcome);
          // When all rows were skipped the practice is as it was, though the toast still reports
          // the outcome.
          r.unchanged = outcome.added == 0;
          return r;
        });
    return Reply{};
  });
}

}  // namespace dw
