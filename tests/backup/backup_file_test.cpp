/*
 * Writes backups of a small practice to a fake disk, opens them again, and damages them in many
 * ways in between. makeBackup takes the practice and a function that hands over a document's bytes
 * by id, and writes one line of JSON whose data field is the encrypted payload. openBackup
 * decrypts that into a payload file and returns the practice together with a holder of that file,
 * from which forEachFile reads the documents. The payload is plain text on disk, so the tests keep
 * checking that it exists only while an opened backup is held.
 */
#include "backup/backup_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "backup/backup_cipher.h"
#include "base/base64.h"
#include "fake_files.h"
#include "model/practice_json.h"

namespace dw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using OrderedJson = nlohmann::ordered_json;

// The last letter is outside ASCII, so the password's bytes are not simply its characters.
constexpr const char* kPassword = "Correct Horse 7 ñ";
constexpr int64_t kCreated = 1772442927481;  // 2026-03-02T09:15:27.481Z

const char* kPdf = "11111111-1111-4111-8111-111111111111";
// Listed in the practice but never given any bytes, as when a document's file has gone missing.
const char* kLost = "22222222-2222-4222-8222-222222222222";
const char* kDraft = "33333333-3333-4333-8333-333333333333";
const char* kXlsx = "44444444-4444-4444-8444-444444444444";

CaseDocument documentOf(std::string id, std::string name, std::string kind) {
  CaseDocument d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.kind = std::move(kind);
  return d;
}

// Gives each test a fresh disk and a practice of two cases. The first case holds one document of
// each sort that matters here: two with stored bytes, one whose bytes are lost, and one html
// document that needs no file.
class BackupFileTest : public ::testing::Test {
 protected:
  FakeFiles disk;
  std::string file = "tmp/practice.dwbackup";
  std::string payload = "tmp/payload.part";
  PracticeData practice;
  std::map<std::string, std::string> stored;

  void SetUp() override {
    Case c;
    c.id = "case-1";
    c.name = "Adebayo v. Lagos Mainland \"Estates\" & Co";
    c.docs.push_back(documentOf(kPdf, "writ.pdf", "pdf"));
    c.docs.push_back(documentOf(kLost, "lost.pdf", "pdf"));
    c.docs.push_back(documentOf(kDraft, "Draft", "html"));
    c.docs.push_back(documentOf(kXlsx, "sheet.xlsx", "xlsx"));
    practice.cases.push_back(c);
    Case second;
    second.id = "case-2";
    second.name = "Okafor v. Eze";
    practice.cases.push_back(second);
    practice.lastBackup = 5;
    std::string binary;
    // As 7 and 256 share no factor, every byte value turns up, zero included, in each run of 256.
    // The length, 70000, is one more than a multiple of 3, so its base64 ends in padding.
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7 % 256);
    stored[kPdf] = binary;
    stored[kXlsx] = "PK\x03\x04 sheet";
    stored[kDraft] = "never read: an html document's content is in the practice";
  }
  // Makes a backup and also checks which documents were asked for: each one but the html document,
  // in the order of the case. The check holds for the failing disks too, so a change that stops
  // reading at the first write error would show up here.
  Status make(const std::string& to) {
    std::vector<std::string> asked;
    Status s = makeBackup(
        backupSourceOf(practice),
        [&](const std::string& id) -> std::optional<std::string> {
          asked.push_back(id);
          // No bytes is an answer makeBackup has to live with: the backup is still made, without
          // this document.
          if (id == kLost || !stored.count(id)) return std::nullopt;
          return stored[id];
        },
        kPassword, kCreated, disk, to);
    EXPECT_THAT(asked, ElementsAre(kPdf, kLost, kXlsx));
    return s;
  }

  // Gathers the documents by id, so comparisons do not depend on their order in the payload. The
  // bytes arrive as a view and are copied to outlast the call.
  std::map<std::string, std::string> filesOf(const TemporaryFile& p) {
    std::map<std::string, std::string> files;
    EXPECT_TRUE(forEachFile(p, [&](const std::string& id, std::string_view bytes) {
      files[id] = std::string(bytes);
      return Status::ok();
    }));
    return files;
  }

  // The message opening `text` as a backup with `password` gives; "" when it opens.
  std::string openText(std::string_view text, std::string_view password = kPassword) {
    disk.files["tmp/other.dwbackup"] = std::string(text);
    auto opened = openBackup(disk, "tmp/other.dwbackup", password, payload);
    // Checked while opened is still alive, since the payload file goes with it. A refused backup
    // must leave no decrypted text behind, not even a part.
    EXPECT_EQ(disk.has(payload), opened.isOk());
    return opened ? "" : opened.message();
  }
};

TEST_F(BackupFileTest, IsOneLineWithItsFieldsInOrder) {
  ASSERT_TRUE(make(file));
  std::string text = disk.get(file);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // The ordered kind of JSON keeps the fields as they stand in the file; the plain kind would sort
  // them by name and hide a wrong order.
  OrderedJson j = OrderedJson::parse(text);
  std::vector<std::string> keys;
  for (auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("format", "version", "created", "cases", "salt", "iv", "data"));
  EXPECT_EQ(j["format"], "dockwell-backup");
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["created"], "2026-03-02T09:15:27.481Z");
  EXPECT_EQ(j["cases"], 2);
  std::string salt, iv, data;
  ASSERT_TRUE(unbase64(j["salt"].get<std::string>(), salt));
  ASSERT_TRUE(unbase64(j["iv"].get<std::string>(), iv));
  ASSERT_TRUE(unbase64(j["data"].get<std::string>(), data));
  EXPECT_EQ(salt.size(), 16u);
  EXPECT_EQ(iv.size(), 12u);
  // The ciphertext is as long as the payload, with the 16-byte tag after it.
  auto opened = openBackup(disk, file, kPassword, payload);
  ASSERT_TRUE(opened);
  EXPECT_EQ(data.size(), disk.get(payload).size() + 16);
}

TEST_F(BackupFileTest, OpensToThePracticeAndEveryStoredDocument) {
  ASSERT_TRUE(make(file));
  auto opened = openBackup(disk, file, kPassword, payload);
  ASSERT_TRUE(opened) << opened.message();
  // Compared as JSON text, which covers all that practiceJson writes without naming the fields one
  // by one.
  EXPECT_EQ(practiceJson(opened->data), practiceJson(practice));
  EXPECT_EQ(opened->created, "2026-03-02T09:15:27.481Z");
  EXPECT_EQ(opened->createdAt, kCreated);
  // The lost document is left out, the html one needs no file.
  auto files = filesOf(*opened->payload);
  EXPECT_EQ(files,
            (std::map<std::string, std::string>{{kPdf, stored[kPdf]}, {kXlsx, stored[kXlsx]}}));
  // The payload is the JSON text the format describes.
  auto j = nlohmann::json::parse(disk.get(payload));
  EXPECT_EQ(j["data"]["cases"][0]["name"], practice.cases[0].name);
  // Inside the payload a document is base64 text under its id, as raw bytes cannot stand in JSON.
  // The payload can be read here because opened still holds it.
  EXPECT_EQ(j["files"][kPdf], base64(stored[kPdf]));
  // The payload goes with the last holder of the opened backup.
  opened = Status::error("");
  EXPECT_FALSE(disk.has(payload));
}

TEST_F(BackupFileTest, AFullDiskIsToldAndLeavesNoFile) {
  // While the backup is written, when it is flushed, and while it is opened.
  for (const char* failing : {"append:tmp/practice", "flush:tmp/practice"}) {
    // Clears the fault set by the round before, which would otherwise fail this one for the wrong
    // reason.
    disk.reset();
    // An entry is an operation and the beginning of a path, so append:tmp/practice strikes
    // tmp/practice.dwbackup.
    disk.failing.insert(failing);
    Status s = make(file);
    ASSERT_FALSE(s) << failing;
    EXPECT_THAT(s.message(), HasSubstr("tmp/practice.dwbackup: ")) << failing;
    // Looks at the whole folder, so a half-written file under any other name would be found too.
    EXPECT_TRUE(disk.under("tmp").empty()) << failing;
  }
  disk.reset();
  ASSERT_TRUE(make(file));
  // The backup itself is whole this time; the disk fills up while the decrypted payload is being
  // written.
  disk.failing.insert("append:tmp/payload");
  auto opened = openBackup(disk, file, kPassword, payload);
  ASSERT_FALSE(opened);
  EXPECT_THAT(opened.message(), HasSubstr("The backup could not be opened: tmp/payload.part: "));
  EXPECT_FALSE(disk.has(payload));
}

TEST_F(BackupFileTest, TwoBackupsOfTheSamePracticeDifferEntirely) {
  ASSERT_TRUE(make(file));
  ASSERT_TRUE(make("tmp/second.dwbackup"));
  auto a = nlohmann::json::parse(disk.get(file)),
       b = nlohmann::json::parse(disk.get("tmp/second.dwbackup"));
  // The key comes from the password and the salt. AES-GCM loses its secrecy when a key and iv pair
  // is used twice, so each backup needs fresh ones.
  EXPECT_NE(a["salt"], b["salt"]);
  EXPECT_NE(a["iv"], b["iv"]);
  // The first 40 base64 characters stand for 30 bytes. Both payloads start with the same text, so
  // the same key and iv would make these equal.
  EXPECT_NE(a["data"].get<std::string>().substr(0, 40), b["data"].get<std::string>().substr(0, 40));
}

TEST_F(BackupFileTest, FilesThatAreNotBackupsAreToldApart) {
  // This message is for text without the right format field, even if it is good JSON. Once the
  // format is recognised, whatever goes wrong is told as a wrong password, as the next test shows.
  const std::string notABackup(kNotABackup);
  for (const char* text :
       {"", "not json", "{}", "[1,2]", R"({"version":1})", R"({"format":"other","data":"x"})",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"})
    EXPECT_EQ(openText(text), notABackup) << text;
}

// A wrong key and changed bytes both fail the same GCM tag check and cannot be told apart, so they
// share one message. The shortest cut, at 40 characters, still keeps the format field, so it
// counts as damage and not as some other kind of file.
TEST_F(BackupFileTest, AWrongPasswordOrAnyDamageGivesThePasswordMessage) {
  ASSERT_TRUE(make(file));
  const std::string text = disk.get(file);
  const std::string wrong(kWrongPassword);
  EXPECT_EQ(openText(text, "Correct Horse 7"), wrong);
  EXPECT_EQ(openText(text, std::string(kPassword) + " "), wrong);  // not trimmed

  auto j = OrderedJson::parse(text);
  // A changed character in each of salt, iv and data (start, middle, and
  // near the end, clear of the bits padding leaves unused).
  for (const char* field : {"salt", "iv", "data"}) {
    std::string value = j[field];
    // A 16-byte salt is 24 characters ending in two padding signs, so size - 5 is character 19.
    // Character 21 holds four unused bits, and a change there might alter nothing.
    for (size_t at : {size_t{0}, value.size() / 2, value.size() - 5}) {
      OrderedJson changed = j;
      std::string v = value;
      // The new character always differs from the old one and is still base64, so the damage
      // reaches the decryption instead of stopping at the decoder.
      v[at] = v[at] == 'A' ? 'B' : 'A';
      changed[field] = v;
      EXPECT_EQ(openText(changed.dump()), wrong) << field << " at " << at;
    }
  }
  for (const char* field : {"salt", "iv", "data"}) {
    OrderedJson missing = j;
    missing.erase(field);
    EXPECT_EQ(openText(missing.dump()), wrong) << "without " << field;
  }
  // Cut short anywhere after the format.
  for (size_t keep : {size_t{40}, text.size() / 2, text.size() - 30, text.size() - 2})
    EXPECT_EQ(openText(text.substr(0, keep)), wrong) << "cut at " << keep;
}

// A backup file as another tool may write it: `payload` as its text,
// encrypted with kPassword.
std::string backupWith(std::string_view payload, std::string_view created) {
  // A fixed salt and iv make the result repeatable. created goes in as raw JSON, so callers must
  // pass it with its quotes.
  const std::string salt(16, 's'), iv(12, 'i');
  std::string sealed;
  GcmSealer sealer(deriveKey(kPassword, salt), iv, [&](std::string_view s) { sealed += s; });
  EXPECT_TRUE(sealer.add(payload));
  // The tag is added to sealed only here, so sealed must not be encoded before this.
  EXPECT_TRUE(sealer.finish());
  return std::string(R"({"format":"dockwell-backup","version":1,"created":)") +
         std::string(created) + R"(,"cases":1,"salt":")" + base64(salt) + R"(","iv":")" +
         base64(iv) + R"(","data":")" + base64(sealed) + "\"}";
}

TEST_F(BackupFileTest, EscapesAreReadAsJsonDefinesThem) {
  // As Python's json.dumps writes "Ọlá Ventures 😀": every letter past ASCII
  // escaped, the emoji as a surrogate pair.
  const std::string text =
      R"({"data":{"seq":1,"cases":[{"id":"c1","name":"\u1ecdl\u00e1 Ventures \ud83d\ude00"}]},)"
      R"("files":{}})";
  disk.files["tmp/py.dwbackup"] = backupWith(text, R"("2026-03-02T09:15:27.481Z")");
  auto opened = openBackup(disk, "tmp/py.dwbackup", kPassword, payload);
  ASSERT_TRUE(opened) << opened.message();
  // The compiler turns these escapes into letters, while the raw strings above keep their
  // backslashes for the reader to decode. The pair d83d de00 gives 0x10000 + (0x3d << 10) + 0x200
  // = 0x1f600.
  EXPECT_EQ(opened->data.cases.at(0).name, "\u1ecdl\u00e1 Ventures \U0001F600");

  // A half of a pair alone is damage, not text.
  for (const char* lone : {R"(\ud83d)", R"(\ude00)", R"(\ud83d\u0041)", R"(\ud83dx)"}) {
    // The four cases are a first half with nothing after it, a second half alone, a first half
    // followed by an escaped ordinary letter, and one followed by a plain letter.
    std::string broken = R"({"data":{"seq":1,"cases":[{"id":"c1","name":"A )" + std::string(lone) +
                         R"("}]},"files":{}})";
    disk.files["tmp/lone.dwbackup"] = backupWith(broken, R"("2026-03-02T09:15:27.481Z")");
    auto damaged = openBackup(disk, "tmp/lone.dwbackup", kPassword, "tmp/lone.part");
    EXPECT_FALSE(damaged) << lone;
  }
}

TEST_F(BackupFileTest, AByteOrderMarkBeforeTheFileIsPassedOver) {
  ASSERT_TRUE(make(file));
  EXPECT_EQ(openText("\xEF\xBB\xBF" + disk.get(file)), "");
}

TEST_F(BackupFileTest, FieldsOfANewerVersionAreKeptAside) {
  ASSERT_TRUE(make(file));
  auto j = OrderedJson::parse(disk.get(file));
  OrderedJson newer;
  newer["format"] = j["format"];
  // A higher version number alone is no reason to refuse the file.
  newer["version"] = 2;
  // Put between known fields and nested on purpose: the reader has to pass over a whole unknown
  // value to find the fields after it.
  newer["made by"] = {{"app", "Dockwell 2"}, {"list", {1, "two", nullptr, true}}};
  for (const char* field : {"created", "cases", "salt", "iv", "data"}) newer[field] = j[field];
  // An escaped quote in a skipped string must not be taken for its end.
  newer["after"] = "a \"quoted\" \\ text";
  EXPECT_EQ(openText(newer.dump()), "");
  // Spaces and escaped slashes, as other JSON writers make them.
  std::string spaced = newer.dump(2), escaped;
  // Slashes are base64 characters too, so escapes in salt, iv and data have to be undone before
  // these are decoded.
  for (char c : spaced) escaped += c == '/' ? std::string("\\/") : std::string(1, c);
  EXPECT_EQ(openText(escaped), "");
}

TEST(IsoMoment, WritesAndReadsUtcWithMilliseconds) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {kCreated, "2026-03-02T09:15:27.481Z"},
      {951782399999, "2000-02-28T23:59:59.999Z"},
  };
  for (const auto& [ms, text] : cases) {
    EXPECT_EQ(isoMoment(ms), text);
    EXPECT_EQ(parseIsoMoment(text), ms);
  }
  // The fraction may be left out altogether, which reads as zero milliseconds, but below two
  // digits of it are refused.
  EXPECT_EQ(parseIsoMoment("2026-03-02T09:15:27Z"), kCreated - 481);
  // In turn: nothing, no time, a day February lacks, hour 24, a short fraction, a space for the T,
  // and an offset in place of Z.
  for (const char* bad :
       {"", "2026-03-02", "2026-02-30T09:15:27.481Z", "2026-03-02T24:00:00.000Z",
        "2026-03-02T09:15:27.48Z", "2026-03-02 09:15:27.481Z", "2026-03-02T09:15:27.481+01:00"})
    EXPECT_FALSE(parseIsoMoment(bad)) << bad;
}

}  // namespace
}  // namespace dw
