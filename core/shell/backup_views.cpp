/*
 * Builds the HTML for the backup reminder and for each dialog of making, restoring and removing a
 * backup. The functions only turn their arguments into markup; the work is done by the actions
 * named in the data-act, data-upload and data-dismiss attributes, so those names must match the
 * registered ones. A restore goes from the file input in dataPanel to restoreDialog for the
 * password, then to replaceDialog for the final confirmation. The band and the panel both take the
 * age of the last backup from daysSince, so they agree on it.
 */
#include "shell/backup_views.h"

#include <algorithm>

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"

namespace dw {

// Counts full 24-hour periods, not calendar dates: 36 hours gives 1. The result is negative when
// the moment lies after now, as it can when the clock was set back.
std::optional<int64_t> daysSince(std::optional<int64_t> moment, int64_t now) {
  if (!moment || *moment == 0) return std::nullopt;
  int64_t ms = now - *moment;
  // C++ division drops the fraction toward zero, which would turn a moment one hour ahead into 0.
  // The negative branch rounds away from zero instead: ms = -3600000 gives -((3600000 + 86399999)
  // / 86400000) = -1, and exactly one day ahead also gives -1.
  return ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
}

Html backupBand(const PracticeData& data, int64_t now) {
  // An absent count means no backup was made, which gets its own message. Counts from 0 to 6, and
  // negative ones, fall through to the empty band; at 6 days and 23 hours the count is still 6, so
  // nothing shows.
  auto d = daysSince(data.lastBackup, now);
  std::string message;
  if (!d)
    message =
        "You have not backed up your cases yet. A backup protects them if this device is lost or "
        "its browser data is cleared.";
  else if (*d >= 7)
    message = "Your last backup was " + std::to_string(*d) + " days ago.";
  else
    return {};
  return h(
      "<div class=\"backup-band\" role=\"status\"><p>{}</p><button type=\"button\" class=\"btn "
      "primary small\" data-act=\"dataPanel\">Back up now</button></div>",
      message);
}

namespace {

// The kept copies, each removable; nothing when there are none.
Html keptCopiesPart(const std::vector<KeptCopy>& kept) {
  if (kept.empty()) return {};
  Html rows;
  // The folder travels in data-folder so that the action knows which copy the button belongs to.
  // The date is passed twice, for the visible text and for the button's label, because the
  // placeholders are filled in order. A size of 0 is raised to 1 before it reaches kb.
  for (const auto& k : kept)
    rows +=
        h("<li><span>Replaced on <span class=\"nowrap\">{}</span></span><span class=\"src "
          "nowrap\">{}</span><button type=\"button\" class=\"btn small\" "
          "data-act=\"confirmRemoveKept\" data-folder=\"{}\" aria-label=\"Remove the copy "
          "replaced on {}\">Remove</button></li>",
          k.when, kb(static_cast<int64_t>(std::max<uint64_t>(k.bytes, 1))), k.folder, k.when);
  return h(
      "<section class=\"backup-part\" aria-labelledby=\"kp-head\"><p><b id=\"kp-head\">Kept "
      "copies</b><br><span class=\"src\">The cases each restore replaced, kept so that it can "
      "be undone.</span></p><ul class=\"kept-list\">{}</ul></section>",
      rows);
}

}  // namespace

// Carries the same folder on to removeKept, which does the deleting. Both the Keep it button and
// data-dismiss name dataPanel, so declining leads back to the panel this was opened from.
Html removeKeptDialog(const KeptCopy& k) {
  return h(
      "<div class=\"confirm\" data-dismiss=\"dataPanel\"><h2>Remove this kept copy?</h2><p>The "
      "cases and documents that the restore of {} replaced ({}) will be deleted from this "
      "computer. This cannot be undone.</p><div class=\"row-end\"><button type=\"button\" "
      "class=\"btn\" data-act=\"dataPanel\">Keep it</button><button type=\"button\" "
      "class=\"btn danger\" data-act=\"removeKept\" data-folder=\"{}\">Remove kept "
      "copy</button></div></div>",
      k.when, kb(static_cast<int64_t>(std::max<uint64_t>(k.bytes, 1))), k.folder);
}

Html dataPanel(const PracticeData& data, int64_t now, const std::vector<KeptCopy>& kept) {
  size_t documents = 0;
  // Documents belong to cases, so the total is the sum over all of them: cases with 2, 0 and 3
  // documents give 5.
  for (const auto& c : data.cases) documents += c.docs.size();
  auto d = daysSince(data.lastBackup, now);
  // The optional is tested before it is read, so the later branches can dereference it. A count of
  // 0 becomes "today", meaning less than 24 hours ago.
  std::string when = !d ? "never" : *d == 0 ? "today" : plural(*d, "day", "days") + " ago";
  std::string summary = plural(static_cast<int64_t>(data.cases.size()), "case", "cases") + " and " +
                        plural(static_cast<int64_t>(documents), "document", "documents") +
                        ". Last backup: " + when + ".";
  // The upload name restoreChosen must stay equal to kRestoreUpload in backup_actions.h, which
  // marks the upload that may be larger than others. With novalidate the browser does not enforce
  // the required fields, so empty or differing passwords have to be caught by makeBackup;
  // backup-err is the empty alert paragraph for such messages. The last placeholder takes the kept
  // copies section, which adds no markup when there are none.
  return h(
      "<div class=\"backup-panel\"><h2>Data and backup</h2><p>Your cases and documents are saved "
      "on this computer in <b>Documents › Dockwell</b>. Nothing is sent online.</p>"
      "<section class=\"backup-part\" aria-labelledby=\"bk-head\"><p><b id=\"bk-head\">Back "
      "up</b><br><span class=\"src\" id=\"bk-summary\">{}</span></p>"
      "<form data-act=\"makeBackup\" autocomplete=\"off\" novalidate><div class=\"grid2\"><div "
      "class=\"field\"><label for=\"bk-pass\">Backup password</label><input id=\"bk-pass\" "
      "name=\"password\" type=\"password\" required aria-required=\"true\" "
      "autocomplete=\"new-password\"></div><div class=\"field\"><label for=\"bk-confirm\">Confirm "
      "password</label><input id=\"bk-confirm\" name=\"confirm\" type=\"password\" required "
      "aria-required=\"true\" autocomplete=\"new-password\"></div></div><p class=\"src\" "
      "id=\"bk-note\">The backup file is encrypted with this password. Keep it safe: without it "
      "the backup cannot be opened, by you or by anyone else.</p><p class=\"err\" "
      "id=\"backup-err\" role=\"alert\"></p><button type=\"submit\" class=\"btn primary\">Create "
      "backup file</button></form></section>"
      "<section class=\"backup-part\" aria-labelledby=\"rs-head\"><p><b id=\"rs-head\">Restore "
      "from a backup</b><br><span class=\"src\">Replaces the cases on this computer with the ones "
      "in the backup file.</span></p><label class=\"btn\">Choose backup file<input type=\"file\" "
      "class=\"vh\" accept=\".dwbackup,.json,application/json\" "
      "data-upload=\"restoreChosen\"></label></section>{}"
      "<div class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"closeDialog\">Close</button></div></div>",
      summary, keptCopiesPart(kept));
}

Html restoreDialog(const std::string& fileName) {
  // Submitting sends the password to openBackup, and novalidate leaves the check for an empty one
  // to that action. The Cancel button and data-dismiss name different actions, restoreBack and
  // restoreCancel, so a change to one way out does not cover the other.
  return h(
      "<form class=\"backup-panel\" data-act=\"openBackup\" data-dismiss=\"restoreCancel\" "
      "autocomplete=\"off\" novalidate><h2>Restore from backup</h2><p class=\"mono\" "
      "id=\"rs-file\">{}</p><div class=\"field\"><label for=\"rs-pass\">Backup password</label>"
      "<input id=\"rs-pass\" name=\"password\" type=\"password\" required aria-required=\"true\" "
      "autocomplete=\"off\"></div><p class=\"err\" id=\"restore-err\" role=\"alert\"></p><div "
      "class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"restoreBack\">Cancel</button><button type=\"submit\" class=\"btn "
      "primary\">Open backup</button></div></form>",
      fileName);
}

std::string localMoment(int64_t ms) {
  // Date and time are both taken in the local zone. If one of them used UTC, the day and the hour
  // could disagree around midnight.
  return fmtDate(iso(localDateOf(ms))) + ", " + formatMoment(ms, "%H:%M", Zone::local);
}

Html replaceDialog(std::optional<int64_t> createdAt, size_t backupCases, size_t currentCases,
                   const std::string& keptFolder) {
  // The first placeholder is the subject of the sentence and is followed by "has", so the wording
  // for an unreadable date must end with its comma. The counts come next, the backup's before the
  // current one; swapping them would still compile but misstate what is about to be replaced.
  // Keeping the current cases and dismissing the dialog both send restoreCancel.
  return h(
      "<div class=\"confirm backup-panel\" data-dismiss=\"restoreCancel\"><h2>Replace your "
      "current cases?</h2><p>{} has {}. They will replace the {} on this "
      "computer. The cases on this computer now, with their documents, will be kept in the "
      "folder <b>Documents › Dockwell › {}</b>, so this restore can be undone.</p><div "
      "class=\"row-end\"><button type=\"button\" class=\"btn\" data-act=\"restoreCancel\">Keep "
      "current cases</button><button type=\"button\" class=\"btn danger\" "
      "data-act=\"restoreReplace\">Replace with backup</button></div></div>",
      createdAt ? "The backup from " + localMoment(*createdAt)
                : std::string("This backup, whose date cannot be read,"),
      plural(static_cast<int64_t>(backupCases), "case", "cases"),
      plural(static_cast<int64_t>(currentCases), "case", "cases"), keptFolder);
}

}  // namespace dw
