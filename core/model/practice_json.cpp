/*
 * Turns JSON text into a PracticeData tree and back, with fields() as the one table of names and
 * members that both directions walk. parsePractice checks the top level, then readRecord hands
 * each key to readField, which fills the matching member through readValue or readList; these call
 * readRecord again for nested records. What does not fit goes to the record's `extra` or `strays`.
 * practiceJson takes the tree through writeRecord, writeFields and writeList, which merge those
 * leftovers back in. Both sides share a rule: a member equal to its type's zero value may have its
 * raw value in `extra`.
 */
#include "model/practice_json.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <concepts>
#include <limits>
#include <type_traits>

#include "base/decimal.h"
#include "base/json_writer.h"

namespace dw {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The mode matters only for an empty optional, which is either left out or written as null: an
// unbilled entry saves "invoiceId" as null. Reading ignores it.
enum FieldMode { kOmitWhenAbsent, kNullWhenAbsent };

// Having an `extra` member is what marks a record; it keeps numbers, strings, optionals, lists and
// Checks out of the record overloads below.
template <class T>
concept Record = requires(T t) {
  t.extra;
};

// The saved fields of each record, in the order they are written.
template <class S, class V>
void fields(S& r, V&& v) {
  using T = std::remove_const_t<S>;
  // S is const when writing and plain when reading, so const is stripped before the match. A
  // member missing from its branch would be read into `extra` as an unknown field, and its own
  // value would never be written.
  if constexpr (std::is_same_v<T, CheckMark>) {
    v("done", r.done);
    v("note", r.note);
  } else if constexpr (std::is_same_v<T, CaseDocument>) {
    v("id", r.id);
    v("name", r.name);
    v("kind", r.kind);
    v("size", r.size);
    v("type", r.type);
    v("section", r.section);
    v("date", r.date);
    v("include", r.include);
    v("pages", r.pages);
    v("added", r.added);
    v("html", r.html);
    v("tpl", r.tpl);
    v("order", r.order);
  } else if constexpr (std::is_same_v<T, BundleSettings>) {
    v("title", r.title);
    v("preparedBy", r.preparedBy);
    v("cover", r.cover);
    v("dividers", r.dividers);
  } else if constexpr (std::is_same_v<T, LedgerEntry>) {
    v("id", r.id);
    v("date", r.date);
    v("kind", r.kind);
    v("desc", r.desc);
    v("earner", r.earner);
    v("hours", r.hours);
    v("rate", r.rate);
    v("amount", r.amount);
    v("invoiceId", r.invoiceId, kNullWhenAbsent);
  } else if constexpr (std::is_same_v<T, InvoiceLine>) {
    v("date", r.date);
    v("kind", r.kind);
    v("desc", r.desc);
    v("earner", r.earner);
    v("hours", r.hours);
    v("rate", r.rate);
    v("amount", r.amount);
  } else if constexpr (std::is_same_v<T, Invoice>) {
    v("id", r.id);
    v("no", r.no);
    v("date", r.date);
    v("due", r.due);
    v("fees", r.fees);
    v("disb", r.disb);
    v("vat", r.vat);
    v("vatRate", r.vatRate);
    v("total", r.total);
    v("lines", r.lines);
  } else if constexpr (std::is_same_v<T, Payment>) {
    v("id", r.id);
    v("date", r.date);
    v("amount", r.amount);
    v("wht", r.wht);
    v("method", r.method);
    v("ref", r.ref);
    v("invoiceId", r.invoiceId, kNullWhenAbsent);
    v("receiptNo", r.receiptNo);
  } else if constexpr (std::is_same_v<T, CaseBilling>) {
    v("entries", r.entries);
    v("invoices", r.invoices);
    v("payments", r.payments);
    v("arrangement", r.arrangement);
  } else if constexpr (std::is_same_v<T, FeeEarner>) {
    v("name", r.name);
    v("role", r.role);
    v("rate", r.rate);
  } else if constexpr (std::is_same_v<T, FirmSettings>) {
    v("firm", r.firm);
    v("tagline", r.tagline);
    v("address", r.address);
    v("phone", r.phone);
    v("email", r.email);
    v("tin", r.tin);
    v("bankName", r.bankName);
    v("acctName", r.acctName);
    v("acctNo", r.acctNo);
    v("vat", r.vat);
    v("vatRate", r.vatRate);
    v("terms", r.terms);
    v("invPrefix", r.invPrefix);
    v("rctPrefix", r.rctPrefix);
    v("invSeq", r.invSeq);
    v("rctSeq", r.rctSeq);
    v("sample", r.sample);
    v("earners", r.earners);
  } else if constexpr (std::is_same_v<T, Case>) {
    v("id", r.id);
    v("ref", r.ref);
    v("suit", r.suit);
    v("name", r.name);
    v("side", r.side);
    v("court", r.court);
    v("judge", r.judge);
    v("client", r.client);
    v("next", r.next);
    v("checks", r.checks);
    v("docs", r.docs);
    v("sample", r.sample);
    v("created", r.created);
    v("bundle", r.bundle);
    v("billing", r.billing);
  } else if constexpr (std::is_same_v<T, RunningTimer>) {
    v("caseId", r.caseId);
    v("start", r.start);
  } else if constexpr (std::is_same_v<T, PracticeData>) {
    v("cases", r.cases);
    v("seq", r.seq);
    v("settings", r.settings);
    v("savedAt", r.savedAt);
    v("lastBackup", r.lastBackup);
    v("timer", r.timer);
  } else {
    // The condition depends on T, so it stops the build only when fields() is used with a record
    // that has no branch.
    static_assert(!sizeof(T), "no fields for this record");
  }
}

// ---- reading -------------------------------------------------------------

nlohmann::ordered_json toJson(element e) {
  switch (e.type()) {
    case element_type::OBJECT: {
      auto o = nlohmann::ordered_json::object();
      // Assigning by key makes a repeated key keep its last value, at the place of the first.
      for (auto [k, v] : e.get_object()) o[std::string(k)] = toJson(v);
      return o;
    }
    case element_type::ARRAY: {
      auto a = nlohmann::ordered_json::array();
      for (auto v : e.get_array()) a.push_back(toJson(v));
      return a;
    }
    case element_type::STRING:
      // Copied, because the view points into the parser's buffers, which end with parsePractice.
      return std::string(e.get_string().value());
    case element_type::INT64:
      return e.get_int64().value();
    case element_type::UINT64:
      return e.get_uint64().value();
    case element_type::DOUBLE:
      return e.get_double().value();
    case element_type::BOOL:
      return e.get_bool().value();
    default:
      return nullptr;
  }
}

std::optional<double> numberOf(element e) {
  switch (e.type()) {
    case element_type::INT64:
      return static_cast<double>(e.get_int64().value());
    case element_type::UINT64:
      return static_cast<double>(e.get_uint64().value());
    case element_type::DOUBLE:
      return e.get_double().value();
    default:
      return std::nullopt;
  }
}

// Declared ahead because records nest: readValue calls readRecord, which comes back to readValue
// through readField.
template <Record R>
void readRecord(R& r, simdjson::dom::object obj);

// get() returns an error code, so a true result means the value has another type. Like the other
// readers here, this leaves `out` alone when it returns false.
bool readValue(std::string& out, element e) {
  std::string_view s;
  if (e.get(s)) return false;
  out.assign(s);
  return true;
}

bool readValue(double& out, element e) {
  auto n = numberOf(e);
  if (n) out = *n;
  return n.has_value();
}

bool readValue(int64_t& out, element e) {
  // Taken directly, since a detour through double would lose digits above 2^53: 9007199254740993
  // would become 9007199254740992.
  if (e.type() == element_type::INT64) return out = e.get_int64().value(), true;
  auto n = numberOf(e);
  // Whole numbers written with a fraction (7.0) by another program still read.
  if (!n || *n != static_cast<double>(static_cast<int64_t>(*n)) || *n > 9.2e18 || *n < -9.2e18)
    return false;
  out = static_cast<int64_t>(*n);
  return true;
}

bool readValue(bool& out, element e) {
  bool b;
  if (e.get(b)) return false;
  out = b;
  return true;
}

// Fails only when the value is not an object. A bad field inside goes to the record's own `extra`,
// so {"id":5} still counts as a good entry.
template <Record R>
bool readValue(R& out, element e) {
  simdjson::dom::object obj;
  if (e.get(obj)) return false;
  readRecord(out, obj);
  return true;
}

// A list: every entry that reads as a T is kept; the others go to `strays`,
// marked with their place among the good ones.
template <class T>
bool readList(std::vector<T>& out, element e, std::vector<StrayEntry>& strays) {
  simdjson::dom::array arr;
  if (e.get(arr)) return false;
  out.reserve(arr.size());
  // For [A, 5, B], with A and B good, 5 is stored with before = 1, because A is already in `out`.
  for (auto item : arr) {
    T value{};
    if (readValue(value, item))
      out.push_back(std::move(value));
    else
      strays.push_back({out.size(), "", Extra(toJson(item))});
  }
  return true;
}

template <class T>
bool readValue(std::optional<T>& out, element e) {
  // A null reads as absent and counts as success, so it does not land in `extra`.
  if (e.is_null()) return out.reset(), true;
  T value{};
  if (!readValue(value, e)) return false;
  out = std::move(value);
  return true;
}

bool readList(Checks& out, element e, std::vector<StrayEntry>& strays) {
  simdjson::dom::object obj;
  if (e.get(obj)) return false;
  for (auto [key, value] : obj) {
    // A fresh mark for each key, so a repeated key replaces the whole mark instead of mixing the
    // fields of both.
    CheckMark mark;
    if (readValue(mark, value))
      out.mark(key) = std::move(mark);  // a repeated key keeps the last, as JSON.parse does
    else
      strays.push_back({out.entries().size(), std::string(key), Extra(toJson(value))});
  }
  return true;
}

// Puts one key of the file into its member by walking the table in fields(). A record with a
// member that a readList overload accepts (a vector or Checks) must also have `strays`, or this
// does not compile.
template <Record R>
void readField(R& r, std::string_view key, element value) {
  bool known = false;
  fields(r, [&](std::string_view name, auto& member, FieldMode = kOmitWhenAbsent) {
    if (known || name != key) return;
    known = true;
    bool read;
    if constexpr (requires(std::vector<StrayEntry> s) { readList(member, value, s); }) {
      std::vector<StrayEntry> strays;
      read = readList(member, value, strays);
      if (!strays.empty()) r.strays[std::string(key)] = std::move(strays);
    } else {
      read = readValue(member, value);
    }
    if (!read) {
      // Reset to the type's zero value, not the declared default, because writeFields compares
      // with M{}. A bundle title of 5 gives an empty title with 5 in `extra`; left at "Trial
      // Bundle", the member would look set and the 5 would be dropped on save.
      member = std::remove_reference_t<decltype(member)>{};
      r.extra.fields()[std::string(key)] = toJson(value);
    }
  });
  if (!known) r.extra.fields()[std::string(key)] = toJson(value);
}

// Walks the keys found, not the fields expected, so a field absent from the file keeps its
// declared default: a bundle without `cover` still has it true.
template <Record R>
void readRecord(R& r, simdjson::dom::object obj) {
  for (auto [key, value] : obj) readField(r, key, value);
}

// ---- writing -------------------------------------------------------------

void writeValue(JsonWriter& w, const std::string& s) {
  w.value(s);
}
void writeValue(JsonWriter& w, double d) {
  w.value(d);
}
void writeValue(JsonWriter& w, int64_t n) {
  w.value(n);
}
void writeValue(JsonWriter& w, bool b) {
  w.boolean(b);
}
template <Record R>
void writeRecord(JsonWriter& w, const R& r);

template <Record R>
void writeValue(JsonWriter& w, const R& r) {
  writeRecord(w, r);
}

const std::vector<StrayEntry> kNoStrays;

// A list with its stray entries put back where they were read.
template <class T>
void writeList(JsonWriter& w, const std::vector<T>& list, const std::vector<StrayEntry>& strays) {
  w.array();
  auto stray = strays.begin();
  for (size_t i = 0; i < list.size(); ++i) {
    // Strays read before entry i go out first: one with before = 1 follows list[0] and precedes
    // list[1]. This relies on `before` not falling along the vector, which holds because readList
    // appends strays as it meets them.
    for (; stray != strays.end() && stray->before <= i; ++stray) w.value(stray->value.json());
    writeValue(w, list[i]);
  }
  // Strays that came after the last entry, or whose place is past the end of a list that has since
  // shrunk, are written here.
  for (; stray != strays.end(); ++stray) w.value(stray->value.json());
  w.end();
}

// The marks, with stray entries put back in their place; a stray whose key
// has since been given a real mark is left out, as the mark replaces it.
void writeList(JsonWriter& w, const Checks& checks, const std::vector<StrayEntry>& strays) {
  w.object();
  auto stray = strays.begin();
  // `stray` is captured by reference, so each call goes on from where the last one stopped.
  auto putStrays = [&](size_t upTo) {
    for (; stray != strays.end() && stray->before <= upTo; ++stray)
      if (!checks.find(stray->key)) w.key(stray->key).value(stray->value.json());
  };
  for (size_t i = 0; i < checks.entries().size(); ++i) {
    putStrays(i);
    auto& [id, mark] = checks.entries()[i];
    w.key(id);
    writeRecord(w, mark);
  }
  // SIZE_MAX lets through all the strays that are left, whatever their `before`.
  putStrays(SIZE_MAX);
  w.end();
}

template <class T>
void writeValue(JsonWriter& w, const std::vector<T>& list) {
  writeList(w, list, kNoStrays);
}

// Writes the fields of `r` into the open object, then its Extra. A field
// that could not be read and was left at its default is written from Extra,
// as it was found; once the field has been given a value, that value wins.
template <Record R>
void writeFields(JsonWriter& w, const R& r) {
  const bool hasExtra = !r.extra.empty();
  auto put = [&](std::string_view name, const auto& member, FieldMode mode = kOmitWhenAbsent) {
    using M = std::remove_cvref_t<decltype(member)>;
    // Skipped here so that the loop below writes the raw value; writing both would give the object
    // the same key twice. It comes before the null case for the same reason.
    if (hasExtra && r.extra.contains(std::string(name)) && member == M{}) return;
    if constexpr (requires { member.has_value(); }) {
      if (member.has_value()) {
        writeValue(w.key(name), *member);
      } else if (mode == kNullWhenAbsent) {
        w.key(name).null();
      }
    } else if constexpr (requires { writeList(w, member, kNoStrays); }) {
      // The reader adds a list's name to `strays` only when some entry did not fit, so finding
      // nothing here is the normal case.
      auto strays = r.strays.find(std::string(name));
      writeList(w.key(name), member, strays == r.strays.end() ? kNoStrays : strays->second);
    } else {
      writeValue(w.key(name), member);
    }
  };
  fields(r, put);
  if (!hasExtra) return;
  const auto& extra = r.extra.json();
  // These fields follow the listed ones, in the order they were read. One that shares a listed
  // name is dropped once its member is no longer zero: an amount read as "abc" is written back as
  // that text while the member is 0, and left out when it is 250.
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    bool written = false;
    fields(r, [&](std::string_view name, const auto& member, FieldMode = kOmitWhenAbsent) {
      using M = std::remove_cvref_t<decltype(member)>;
      if (name == it.key()) written = !(member == M{});
    });
    if (!written) w.key(it.key()).value(it.value());
  }
}

template <Record R>
void writeRecord(JsonWriter& w, const R& r) {
  w.object();
  writeFields(w, r);
  w.end();
}

}  // namespace

Result<PracticeData> parsePractice(std::string_view text) {
  // The parser owns the tree that `root`, `obj` and `cases` point into, so it must live until
  // readRecord has copied the values into `data`.
  simdjson::dom::parser parser;
  // simdjson may read a little past the end of its input, so it gets a padded copy.
  simdjson::padded_string padded(text);
  simdjson::dom::element root;
  auto error = parser.parse(padded).get(root);
  // Cleaning is tried only after the parser reports bad UTF-8, so a well-formed file is parsed
  // once. Another error, or one from the second try, is returned below.
  if (error == simdjson::UTF8_ERROR) {
    padded = simdjson::padded_string(sanitiseUtf8(text));
    error = parser.parse(padded).get(root);
  }
  if (error)
    return Status::error(std::string("not valid JSON (") + simdjson::error_message(error) + ")");
  simdjson::dom::object obj;
  if (root.get(obj)) return Status::error("not a practice file: the top level is not an object");
  simdjson::dom::array cases;
  // Checked up front because readField would not refuse it: a `cases` of the wrong type would go
  // to `extra` and the file would load with no cases.
  if (obj["cases"].get(cases)) return Status::error("not a practice file: it has no list of cases");

  PracticeData data;
  readRecord(data, obj);
  return data;
}

std::string practiceJson(const PracticeData& data) {
  std::string out;
  // A starting guess to spare regrowth, not a limit: 10 cases reserve 10 * 8192 + 4096 = 86016
  // bytes.
  out.reserve(data.cases.size() * 8192 + 4096);
  JsonWriter w(out);
  writeRecord(w, data);
  return out;
}

}  // namespace dw
