// PracticeData and its records: the one saved document that holds the whole
// practice. Field names are the saved JSON names. Optional fields that may be
// absent in a file are std::optional so they are written back as found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/extra.h"
#include "model/ledger_records.h"

namespace dw {

struct CheckMark {
  std::optional<bool> done;
  std::optional<std::string> note;
  Extra extra;
  bool isDone() const { return done.value_or(false); }
  bool operator==(const CheckMark&) const = default;
};

// The marks of a case's checklist by item id, in the order they were made.
class Checks {
 public:
  using Entry = std::pair<std::string, CheckMark>;

  const CheckMark* find(std::string_view id) const;
  // The mark of `id`, made (empty, at the end) when there is none yet.
  CheckMark& mark(std::string_view id);
  bool isDone(std::string_view id) const {
    auto* m = find(id);
    return m && m->isDone();
  }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  bool operator==(const Checks&) const = default;

 private:
  std::vector<Entry> entries_;
};

struct CaseDocument {
  std::string id;
  std::string name;
  std::string kind;  // "pdf", "docx", "xlsx" or "html"
  std::optional<int64_t> size;
  std::string type;
  std::string section;  // "A" to "G"
  std::string date;
  std::optional<bool> include;  // absent counts as true
  std::optional<int64_t> pages;
  int64_t added = 0;
  std::optional<std::string> html;
  std::optional<bool> tpl;
  std::optional<int64_t> order;  // absent counts as 0
  Extra extra;

  bool included() const { return include.value_or(true); }
  int64_t position() const { return order.value_or(0); }
  bool operator==(const CaseDocument&) const = default;
};

struct BundleSettings {
  std::string title = "Trial Bundle";
  std::string preparedBy;
  bool cover = true;
  bool dividers = true;
  Extra extra;
  bool operator==(const BundleSettings&) const = default;
};

struct Case {
  std::string id;
  std::string ref;
  std::string suit;
  std::string name;
  std::string side;  // "plaintiff" or "defendant"
  std::string court;
  std::string judge;
  std::string client;
  std::string next;
  Checks checks;
  std::vector<CaseDocument> docs;
  std::optional<bool> sample;
  std::optional<int64_t> created;
  std::optional<BundleSettings> bundle;
  std::optional<CaseBilling> billing;
  Extra extra;
  StrayEntries strays;

  bool isSample() const { return sample.value_or(false); }
  bool operator==(const Case&) const = default;
};

struct RunningTimer {
  std::string caseId;
  int64_t start = 0;
  Extra extra;
  bool operator==(const RunningTimer&) const = default;
};

struct PracticeData {
  std::optional<int64_t> seq;
  std::vector<Case> cases;
  std::optional<FirmSettings> settings;
  std::optional<int64_t> savedAt;
  std::optional<int64_t> lastBackup;
  std::optional<RunningTimer> timer;
  Extra extra;
  StrayEntries strays;

  Case* find(std::string_view caseId);
  const Case* find(std::string_view caseId) const;
  bool operator==(const PracticeData&) const = default;
};

}  // namespace dw
