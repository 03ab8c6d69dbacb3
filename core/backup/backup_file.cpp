/*
 * Writes and opens backup files as chains of sinks, so that long data passes through in pieces.
 * Making one sends JSON text and Base64 documents through the sealer, then through a second Base64
 * encoder into a buffered file. Opening runs the chain backwards into a temporary payload file,
 * checks the tag, and only then parses the practice from it. `forEachFile` later walks that same
 * payload for the documents, so the payload must outlive the restore.
 */
#include "backup/backup_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "backup/backup_cipher.h"
#include "backup/json_scan.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/json_writer.h"
#include "base/secure_random.h"
#include "model/practice_json.h"

namespace dw {

namespace {

constexpr std::string_view kFormat = "dockwell-backup";
// The outer object's fields other than `data` are short; a longer one is
// not ours.
constexpr size_t kShortField = 4096;
constexpr size_t kMaxPractice = size_t{1} << 30;
constexpr size_t kSlice = 1 << 20;

// A file written through a buffer, made empty first; the first failure is
// kept, and nothing is written after it.
class FileOut {
 public:
  FileOut(FileLayer& files, std::string path)
      : files_(files), path_(std::move(path)), written_(files_.write(path_, "")) {}
  // The buffer may pass `kSlice` by the length of one piece before it is drained.
  void add(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kSlice) drain();
  }
  // Writes what is buffered and flushes the file to disk.
  Status close() {
    drain();
    if (written_) written_ = files_.flush(path_);
    return written_;
  }

 private:
  void drain() {
    // After a failure the bytes are dropped rather than kept, so the buffer does not grow while
    // the caller carries on; `close` reports the failure.
    if (written_) written_ = files_.append(path_, buffer_);
    buffer_.clear();
  }
  // `files_` and `path_` must stay declared above `written_`, whose initialiser uses both.
  FileLayer& files_;
  const std::string path_;
  Status written_;  // a failure once anything could not be written
  std::string buffer_;
};

std::string randomBytes(size_t n) {
  std::string bytes(n, '\0');
  secureRandom(bytes.data(), n);
  return bytes;
}

// The result includes its quotes, so callers add none.
std::string jsonText(std::string_view s) {
  std::string out;
  JsonWriter(out).value(s);
  return out;
}

// The outer object's short fields; `data` is only noted.
struct Outer {
  std::optional<std::string> format, created, salt, iv;
  bool hasData = false;
};

// Reads the outer object; nothing when it is not one, or when `data`
// stopped the reading of its text.
std::optional<Outer> readOuter(FileLayer& files, const std::string& file,
                               const std::function<bool(std::string_view)>& data) {
  JsonScan scan(files, file);
  Outer outer;
  if (!scan.take('{')) return std::nullopt;
  // An empty object is a readable one with no fields set; `openBackup` then turns it down for its
  // missing format.
  if (scan.take('}')) return scan.atEnd() ? std::optional(outer) : std::nullopt;
  do {
    auto key = scan.text(kShortField);
    if (!key || !scan.take(':')) return std::nullopt;
    // The fields may come in any order; `version` and `cases` match none of these names and are
    // read past below.
    std::optional<std::string>* field = *key == "format"    ? &outer.format
                                        : *key == "created" ? &outer.created
                                        : *key == "salt"    ? &outer.salt
                                        : *key == "iv"      ? &outer.iv
                                                            : nullptr;
    if (*key == "data") {
      const std::function<bool(std::string_view)> skip = [](std::string_view) { return true; };
      outer.hasData = scan.streamText(data ? data : skip);
      if (!outer.hasData) return std::nullopt;
    } else if (field) {
      *field = scan.text(kShortField);
      if (!*field) return std::nullopt;
    } else if (!scan.value()) {  // a field this version does not know
      return std::nullopt;
    }
  } while (scan.take(','));
  if (!scan.take('}') || !scan.atEnd()) return std::nullopt;
  return outer;
}

}  // namespace

BackupSource backupSourceOf(const PracticeData& data) {
  BackupSource source{practiceJson(data), {}, data.cases.size()};
  for (const auto& c : data.cases)
    for (const auto& d : c.docs)
      if (d.kind != "html") source.documentIds.push_back(d.id);
  return source;
}

// Document bytes are Base64 twice over, once inside the payload and once around the ciphertext:
// 3,000,000 bytes become 4,000,000 characters and then about 5,333,333 in the file.
Status makeBackup(const BackupSource& source, const ReadDocument& read, std::string_view password,
                  int64_t created, FileLayer& files, const std::string& file) {
  // Drawn afresh for each backup: GCM must not meet the same key and IV twice, and a new salt
  // gives a new key even for the same password.
  const std::string salt = randomBytes(kSaltBytes), iv = randomBytes(kIvBytes);
  FileOut out(files, file);
  char cases[24];
  // `to_chars` writes no terminating zero, so the text is cut at the end it returns.
  auto casesEnd = std::to_chars(cases, cases + sizeof cases, source.cases).ptr;
  out.add(R"({"format":"dockwell-backup","version":1,"created":)" + jsonText(isoMoment(created)) +
          ",\"cases\":" + std::string(cases, casesEnd) + ",\"salt\":\"" + base64(salt) +
          "\",\"iv\":\"" + base64(iv) + "\",\"data\":\"");
  Base64Encoder outer([&](std::string_view s) { out.add(s); });
  GcmSealer sealer(deriveKey(password, salt), iv, [&](std::string_view s) { outer.add(s); });
  Status status = sealer.add(R"({"data":)");
  if (status) status = sealer.add(source.practice);
  if (status) status = sealer.add(R"(,"files":{)");
  bool first = true;
  for (const auto& id : source.documentIds) {
    if (!status) break;
    auto bytes = read(id);
    if (!bytes) continue;  // lost: the restored case shows it missing
    status = sealer.add((first ? "" : ",") + jsonText(id) + ":\"");
    // Cleared only once a document is really begun, so a missing first one leaves no stray comma.
    first = false;
    // The encoder's sink has no result to return, so a failure goes into `status`, which stops the
    // loop below and drops later pieces.
    Base64Encoder inner([&](std::string_view s) {
      if (status) status = sealer.add(s);
    });
    // In slices, so the document's Base64 is never whole in memory, nor the
    // document itself: each slice read is let go.
    std::string_view rest = *bytes;
    for (; !rest.empty() && status; rest.remove_prefix(std::min(rest.size(), kSlice))) {
      inner.add(rest.substr(0, kSlice));
      bytes->letGo();
    }
    inner.finish();
    if (status) status = sealer.add("\"");
  }
  if (status) status = sealer.add("}}");
  if (status) status = sealer.finish();
  // Must follow `sealer.finish`, whose tag still passes through this encoder, and come before the
  // closing quote. These steps run after a failure too; the file is then removed below.
  outer.finish();
  out.add("\"}");
  Status closed = out.close();
  // The earlier failure wins over one from closing, being nearer the cause.
  if (status) status = closed;
  if (!status && files.exists(file)) (void)files.remove(file);
  return status;
}

Result<OpenedBackup> openBackup(FileLayer& files, const std::string& file,
                                std::string_view password, const std::string& payload) {
  // The first of two readings: `data` may stand before the salt or IV, so these are collected
  // first and `data` is decrypted in a second reading.
  auto outer = readOuter(files, file, nullptr);
  if (!outer || outer->format != kFormat) {
    // Once the file says it is a backup, anything wrong with it is damage,
    // told the same way as a wrong password.
    JsonScan scan(files, file);
    // A file cut off in the middle but starting with our format field gives `kWrongPassword`; a
    // whole object with another format gives `kNotABackup`.
    bool saysBackup = false;
    if (scan.take('{')) {
      auto key = scan.text(kShortField);
      saysBackup = key == "format" && scan.take(':') && scan.text(kShortField) == kFormat;
    }
    if (!outer && saysBackup) return Status::error(std::string(kWrongPassword));
    return Status::error(std::string(kNotABackup));
  }
  std::string salt, iv;
  if (!outer->salt || !outer->iv || !outer->hasData || !unbase64(*outer->salt, salt) ||
      !unbase64(*outer->iv, iv) || salt.empty() || iv.empty())
    return Status::error(std::string(kWrongPassword));

  // Removed again unless the backup opens.
  auto decrypted = std::make_shared<TemporaryFile>(files, payload);
  Status written = Status::ok();
  bool opened = false;
  {
    FileOut out(files, payload);
    GcmOpener opener(deriveKey(password, salt), iv, [&](std::string_view s) { out.add(s); });
    Base64Decoder decoder([&](std::string_view s) { opened = opener.add(s); });
    // Set before reading because the decoder may take a piece without handing anything on yet, and
    // the callback below would otherwise stop at once.
    opened = true;
    bool read = readOuter(files, file, [&](std::string_view s) {
                  return decoder.add(s) && opened;
                }).has_value();
    // The order counts: `decoder.finish` may still send bytes through `opener.add` and so change
    // `opened`, which is therefore read after it. The tag is checked last, when all bytes have
    // come.
    opened = read && decoder.finish() && opened && opener.finish();
    written = out.close();
  }
  // Checked before `written`, so a wrong password is told as such even when the disk failed as
  // well.
  if (!opened) return Status::error(std::string(kWrongPassword));
  if (!written) return Status::error("The backup could not be opened: " + written.message());

  // The tag is proven: the payload is what was encrypted.
  JsonScan scan(files, payload);
  std::string practice;
  bool ok = scan.take('{');
  while (ok) {
    auto key = scan.text(kShortField);
    // Only `data` is kept; `files` is walked past without being gathered in memory.
    ok = key && scan.take(':') && scan.value(*key == "data" ? &practice : nullptr, kMaxPractice);
    if (!ok || !scan.take(',')) break;
  }
  auto data = ok && scan.take('}') && !practice.empty() ? parsePractice(practice)
                                                        : Result<PracticeData>(Status::error(""));
  if (!data) return Status::error(std::string(kNotABackup));
  std::string created = outer->created.value_or("");
  return OpenedBackup{created, parseIsoMoment(created), std::move(*data), std::move(decrypted)};
}

Status forEachFile(
    const TemporaryFile& payload,
    const std::function<Status(const std::string& id, std::string_view bytes)>& file) {
  JsonScan scan(payload.files(), payload.path());
  const Status damaged = Status::error("The backup's documents could not be read.");
  if (!scan.take('{')) return damaged;
  do {
    auto key = scan.text(kShortField);
    if (!key || !scan.take(':')) return damaged;
    if (*key != "files") {
      // The `continue` below goes to the loop's condition, which takes the comma before the next
      // key.
      if (!scan.value()) return damaged;
      continue;
    }
    if (!scan.take('{')) return damaged;
    if (scan.take('}')) continue;
    do {
      auto id = scan.text(kShortField);
      if (!id || !scan.take(':')) return damaged;
      // One document is whole in memory here; the view given to `file` is good only during that
      // call.
      std::string bytes;
      Base64Decoder decoder([&](std::string_view s) { bytes += s; });
      if (!scan.streamText([&](std::string_view s) { return decoder.add(s); }) || !decoder.finish())
        return damaged;
      if (Status s = file(*id, bytes); !s) return s;
    } while (scan.take(','));
    if (!scan.take('}')) return damaged;
  } while (scan.take(','));
  return scan.take('}') ? Status::ok() : damaged;
}

std::string isoMoment(int64_t ms) {
  // The double remainder keeps moments before 1970 right: -1 gives 999 milliseconds, and the whole
  // second below it is -1000.
  int64_t millis = (ms % 1000 + 1000) % 1000;
  char tail[8];
  snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(millis));
  return formatMoment(ms - millis, "%Y-%m-%dT%H:%M:%S", Zone::utc) + tail;
}

std::optional<int64_t> parseIsoMoment(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS(.sss)Z, as Date.prototype.toISOString writes it.
  if (text.size() < 20 || text[10] != 'T' || text.back() != 'Z') return std::nullopt;
  auto date = parseIsoDate(text.substr(0, 10));
  auto number = [&](size_t at, size_t len, int max) -> std::optional<int> {
    int v = 0;
    auto [end, err] = std::from_chars(text.data() + at, text.data() + at + len, v);
    // The number must fill its field: "1:" stops after one character and is refused.
    if (err != std::errc() || end != text.data() + at + len || v > max) return std::nullopt;
    return v;
  };
  auto h = number(11, 2, 23), m = number(14, 2, 59), s = number(17, 2, 59);
  if (!date || !h || !m || !s || text[13] != ':' || text[16] != ':') return std::nullopt;
  int millis = 0;
  // Two lengths are possible: 20 without a fraction, 24 with exactly three digits of one.
  if (text.size() != 20) {
    if (text.size() != 24 || text[19] != '.') return std::nullopt;
    auto ms = number(20, 3, 999);
    if (!ms) return std::nullopt;
    millis = *ms;
  }
  // For 09:15:27.481 the time part is (9 * 60 + 15) * 60 + 27 = 33,327 seconds, so 33,327,481 ms.
  return dayNumber(*date) * 86400000 + ((*h * 60 + *m) * 60 + *s) * int64_t{1000} + millis;
}

}  // namespace dw
