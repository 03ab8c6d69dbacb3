/*
 * Exercises Storage first on FakeFiles, which can be told to fail chosen steps, then on a real
 * DataFolder. Changes are made on the core thread through load() and save(); the write comes
 * later, so a test calls flush() before it looks at the files. A save writes cases.json.saving,
 * keeps the old cases.json as cases.previous.json, then renames the new file into place. Most
 * tests break one of these steps or damage a file, and check that no good version is lost and that
 * the user is told when saving fails.
 */
#include "store/storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "base/clock.h"
#include "fake_files.h"
#include "model/practice_json.h"
#include "sample/sample_practice.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

using namespace std::chrono_literals;

// The order of members matters: storage comes last and so is destroyed first, while the files, the
// core thread, the mutex and the vectors its callbacks use still exist.
class StorageTest : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-12-15")};
  FakeFiles files;
  CoreThread core;
  // Guards notices and logs, which the callbacks fill from other threads than the test's.
  std::mutex mu;
  std::vector<std::string> notices, logs;
  std::unique_ptr<Storage> storage;

  // Starts Storage on whatever the test has put in files. The flush waits for a first write, if
  // there is one, so tests begin from a settled folder.
  void open() {
    storage = std::make_unique<Storage>(
        files, core, samplePractice,
        [this](const std::string& m) {
          std::lock_guard lock(mu);
          notices.push_back(m);
        },
        [this](const std::string& m) {
          std::lock_guard lock(mu);
          logs.push_back(m);
        });
    core.call([&] { storage->start(); });
    storage->flush();
  }

  // Runs a change on the core thread and saves, as every handler does.
  void change(const std::function<void(PracticeData&)>& f) {
    core.call([&] {
      // load() returns a reference to the practice in memory, so f changes it in place and save()
      // has only to note that it changed.
      f(storage->load());
      storage->save();
    });
  }

  // A file that does not parse fails the test with its name and the parser's message, and an empty
  // practice is returned.
  PracticeData onDisk(const std::string& name = "cases.json") {
    auto r = parsePractice(files.get(name));
    EXPECT_TRUE(r) << name << ": " << r.message();
    return r ? *r : PracticeData{};
  }

  // The empty call waits its turn on the core thread, so notices queued before it have been
  // delivered when it returns. The result is a copy taken under the lock.
  std::vector<std::string> noticesSeen() {
    core.call([] {});  // notices are delivered on the core thread
    std::lock_guard lock(mu);
    return notices;
  }

  // The same name gives the same text each time, so a test can compare a file with it byte for
  // byte.
  static std::string practiceNamed(const std::string& name) {
    PracticeData d;
    d.seq = 3;
    d.cases.emplace_back().name = name;
    return practiceJson(d);
  }
};

TEST_F(StorageTest, FirstRunWritesTheSamplePracticeAtOnce) {
  open();
  // The empty name stands for the data folder itself.
  EXPECT_TRUE(files.dirs.count(""));
  EXPECT_TRUE(files.dirs.count("documents"));
  PracticeData d = onDisk();
  EXPECT_EQ(d.cases.size(), 6u);
  ASSERT_TRUE(d.settings);
  EXPECT_EQ(d.settings->invSeq, 4);
  EXPECT_TRUE(d.savedAt);
  // There was no version before this one to keep, and the rename has used up the temporary file.
  EXPECT_FALSE(files.has("cases.previous.json"));
  EXPECT_FALSE(files.has("cases.json.saving"));

  change([](PracticeData& p) { p.cases[0].name = "Changed v. Again"; });
  storage->flush();
  EXPECT_EQ(onDisk("cases.previous.json").cases[0].name, d.cases[0].name);
  EXPECT_EQ(onDisk().cases[0].name, "Changed v. Again");
}

TEST_F(StorageTest, ExistingPracticeIsUsedAsItIs) {
  files.files["cases.json"] = practiceNamed("Mine v. Yours");
  open();
  // Without the written return type the lambda would return a copy of the practice.
  PracticeData& d = core.call([&]() -> PracticeData& { return storage->load(); });
  ASSERT_EQ(d.cases.size(), 1u);
  EXPECT_EQ(d.cases[0].name, "Mine v. Yours");
  EXPECT_FALSE(d.settings);  // no billing history is added to a practice read from disk
  EXPECT_EQ(files.writes, 0);
}

TEST_F(StorageTest, DamagedFileFallsBackToThePreviousAndIsKeptAside) {
  // JSON cut off inside a string, as a write that stopped halfway would leave it.
  files.files["cases.json"] = "{\"cases\":[{\"name\":\"half wri";
  files.files["cases.previous.json"] = practiceNamed("Previous v. Version");
  open();
  EXPECT_EQ(core.call([&] { return storage->load().cases[0].name; }), "Previous v. Version");
  EXPECT_TRUE(noticesSeen().empty());
  // The name of the copy holds a time, so it is looked for by its beginning: rfind() with position
  // 0 can match only at the start.
  bool keptAside = false;
  for (auto& [name, content] : files.files)
    if (name.rfind("cases.unreadable-", 0) == 0)
      keptAside = content == "{\"cases\":[{\"name\":\"half wri";
  EXPECT_TRUE(keptAside);

  // The first save writes a whole cases.json; the good previous version
  // stays, since the damaged file is no version to go back to.
  change([](PracticeData&) {});
  storage->flush();
  EXPECT_EQ(onDisk("cases.previous.json").cases[0].name, "Previous v. Version");
  EXPECT_EQ(onDisk().cases[0].name, "Previous v. Version");
  // This save keeps the file written by the first one as the previous version. That file held the
  // same case name, so the name expected below is unchanged.
  change([](PracticeData& p) { p.cases[0].name = "Second v. Save"; });
  storage->flush();
  EXPECT_EQ(onDisk("cases.previous.json").cases[0].name, "Previous v. Version");
  EXPECT_EQ(onDisk().cases[0].name, "Second v. Save");
}

TEST_F(StorageTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  const std::string damaged = "{\"cases\":[{\"name\":\"half wri";
  files.files["cases.json"] = damaged;
  files.files["cases.previous.json"] = practiceNamed("Previous v. Version");
  // A rule names a step and, after the colon, the start of a file name. Only copies of the damaged
  // cases.json fail here; other writes would work.
  files.failOnly({"write:cases.unreadable-"});  // the disk is full
  open();
  EXPECT_EQ(core.call([&] { return storage->load().cases[0].name; }), "Previous v. Version");
  change([](PracticeData& p) { p.cases[0].name = "Unsaved v. Change"; });
  storage->flush();
  // The damaged text exists nowhere else, so the save is refused and the change lives on in memory
  // alone.
  EXPECT_EQ(files.get("cases.json"), damaged);
  auto seen = noticesSeen();
  ASSERT_FALSE(seen.empty());
  // The time in the name comes from the pinned clock, noon on 15 December 2026. It ends in .saving
  // because the copy, too, is first written under a temporary name.
  EXPECT_EQ(seen.back(),
            "Could not save to your Documents folder. cases.json could not be understood and no "
            "copy of it could be kept (cases.unreadable-20261215-120000.json.saving: No space "
            "left on device), so it is not written over.");
  EXPECT_EQ(core.call([&] { return storage->load().cases[0].name; }), "Unsaved v. Change");
}

TEST_F(StorageTest, APreviousVersionThatCannotBeKeptAsideIsNeverReplaced) {
  files.files["cases.json"] = "not json";
  files.files["cases.previous.json"] = "not json either";
  files.failOnly({"write:cases.previous.unreadable-"});
  open();
  // Writing works again from here, yet the previous file must stay as it is, since its text was
  // never copied. cases.json was kept aside, so it may be replaced. Two saves show that the
  // protection outlasts the first.
  files.failOnly({});
  for (auto name : {"One v. Two", "Three v. Four"}) {
    change([&](PracticeData& p) { p.cases[0].name = name; });
    storage->flush();
  }
  EXPECT_EQ(files.get("cases.previous.json"), "not json either");
  EXPECT_EQ(onDisk().cases[0].name, "Three v. Four");
}

TEST_F(StorageTest, BothFilesDamagedStartsTheSamplePractice) {
  // Valid JSON, but an array is not a practice, so it counts as damaged too.
  files.files["cases.json"] = "[1,2,3]";
  files.files["cases.previous.json"] = "garbage";
  open();
  EXPECT_EQ(onDisk().cases.size(), 6u);
  int asides = 0;
  for (auto& [name, content] : files.files)
    asides += name.find(".unreadable-") != std::string::npos;
  EXPECT_EQ(asides, 2);
}

TEST_F(StorageTest, FoldersThatCannotBeMadeDoNotHideAnExistingPractice) {
  // The failure is only logged: the folders may exist already, and the practice in them must still
  // be read.
  files.failOnly({"makeDirs"});
  files.files["cases.json"] = practiceNamed("Still v. Here");
  open();
  EXPECT_EQ(core.call([&] { return storage->load().cases[0].name; }), "Still v. Here");
  EXPECT_FALSE(logs.empty());
}

TEST_F(StorageTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  files.files["cases.json"] = practiceNamed("Locked v. Away");
  // Unreadable is not the same as missing. Taken for a first run, this would put the sample
  // practice over the user's cases.
  files.failOnly({"read"});
  open();
  files.failOnly({});
  EXPECT_EQ(files.get("cases.json"), practiceNamed("Locked v. Away"));
  auto seen = noticesSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].rfind("Could not save to your Documents folder. ", 0), 0u);
}

TEST_F(StorageTest, TwentyChangesWithin100msGiveOneWrite) {
  open();
  int before = files.writeCount("cases.json.saving");
  // The changes come about 5 ms apart and each restarts the quiet time, so only the last one is
  // followed by a write.
  for (int i = 0; i < 20; ++i) {
    change([i](PracticeData& p) { p.cases[0].name = "Burst " + std::to_string(i); });
    std::this_thread::sleep_for(5ms);
  }
  // Long enough for the quiet time to pass. There is no flush, so that the delay itself is what
  // brings the write about.
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(files.writeCount("cases.json.saving"), before + 1);
  EXPECT_EQ(onDisk().cases[0].name, "Burst 19");
}

TEST_F(StorageTest, SteadyChangesAreWrittenAtLeastEverySecond) {
  open();
  int before = files.writeCount("cases.json.saving");
  // A change every 100 ms, each within the quiet time of the one before.
  auto start = std::chrono::steady_clock::now();
  // Changes at this pace would put a write off for as long as they go on; the limit of one second
  // forces one. In 2.5 seconds that makes at least two, near 1 s and 2 s.
  for (int i = 0; std::chrono::steady_clock::now() - start < 2500ms; ++i) {
    change([i](PracticeData& p) { p.cases[0].name = "Steady " + std::to_string(i); });
    std::this_thread::sleep_for(100ms);
  }
  // Counted before the last change's own write: two seconds and more of
  // changes gave at least two writes.
  EXPECT_GE(files.writeCount("cases.json.saving"), before + 2);
}

TEST_F(StorageTest, SaveStampsSavedAtAtOnce) {
  open();
  int64_t first = core.call([&] { return *storage->load().savedAt; });
  pinClockForTests(first + 5);
  // No flush follows: the stamp is set by save() itself, not when the file is written.
  change([](PracticeData&) {});
  EXPECT_EQ(core.call([&] { return *storage->load().savedAt; }), first + 5);
}

TEST_F(StorageTest, AFailedWriteKeepsTheOldFileAndTheChange) {
  struct Row {
    const char* step;
    bool newFileInPlace;  // cases.json already holds the new version
  };
  // The rows follow the order of a save. flushDir comes after the rename, so its failure is
  // reported although cases.json already holds the new version.
  for (auto row : {Row{"write", false}, Row{"flush", false}, Row{"rename:cases.json", false},
                   Row{"flushDir", true}}) {
    SCOPED_TRACE(row.step);
    files.reset();
    notices.clear();
    open();
    std::string saved = files.get("cases.json");
    std::string previous = files.get("cases.previous.json");

    files.failOnly({row.step});
    change([](PracticeData& p) { p.cases[0].name = "Unsaved v. Change"; });
    storage->flush();
    auto seen = noticesSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("Could not save to your Documents folder. ", 0), 0u) << seen[0];
    EXPECT_EQ(core.call([&] { return storage->load().cases[0].name; }), "Unsaved v. Change");
    if (row.newFileInPlace) {
      EXPECT_EQ(onDisk().cases[0].name, "Unsaved v. Change");
    } else {
      EXPECT_EQ(files.get("cases.json"), saved);
    }
    // The new text is written before the previous version is touched, so a failure here leaves
    // both files alone.
    if (std::string(row.step) == "write") {
      EXPECT_EQ(files.get("cases.previous.json"), previous);
    }
    // By the time of the rename the old version is already kept as the previous one, and the new
    // text is complete under its temporary name.
    if (std::string(row.step) == "rename:cases.json") {
      EXPECT_EQ(files.get("cases.previous.json"), saved);
      EXPECT_EQ(parsePractice(files.get("cases.json.saving"))->cases[0].name, "Unsaved v. Change");
    }

    files.failOnly({});
    // One good save brings both changes to disk, since the whole practice is written each time. It
    // adds no notice, so the count stays at 1.
    change([](PracticeData& p) { p.cases[1].name = "Next v. Change"; });
    storage->flush();
    EXPECT_EQ(noticesSeen().size(), 1u);
    EXPECT_EQ(onDisk().cases[0].name, "Unsaved v. Change");
    EXPECT_EQ(onDisk().cases[1].name, "Next v. Change");
    // Stopped before the next row resets the files, so the old Storage cannot write into the new
    // row's folder.
    storage.reset();
  }
}

TEST_F(StorageTest, AFailedWriteIsTriedAgainAndWhatIsLeftIsNamedAtStop) {
  open();
  files.failOnly({"write"});
  change([](PracticeData& p) { p.cases[0].name = "Full v. Disk"; });
  change([](PracticeData& p) { p.cases[1].name = "Still v. Full"; });
  storage->flush();
  change([](PracticeData& p) { p.cases[2].name = "Third v. Try"; });
  storage->flush();
  EXPECT_EQ(noticesSeen().size(), 1u);  // told once while writes keep failing
  // Space is freed: the retry writes without a further change.
  files.failOnly({});
  // Waits up to 200 times 100 ms, or 20 seconds, and stops as soon as the retry has reached the
  // disk.
  for (int waited = 0; waited < 200 && onDisk().cases[2].name != "Third v. Try"; ++waited)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(onDisk().cases[0].name, "Full v. Disk");
  EXPECT_EQ(onDisk().cases[2].name, "Third v. Try");

  // Still failing at stop: the changes lost are named.
  files.failOnly({"write"});
  change([](PracticeData& p) { p.cases[0].name = "Lost v. Change"; });
  change([](PracticeData& p) { p.cases[1].name = "Lost v. Again"; });
  // Destroying Storage ends the retries and logs what is left. The count covers saves since the
  // last good write: the three changes above did reach the disk, so it says 2.
  storage.reset();
  std::lock_guard lock(mu);
  ASSERT_FALSE(logs.empty());
  EXPECT_THAT(logs.back(), ::testing::StartsWith("2 changes could not be saved: "));
}

TEST_F(StorageTest, WithoutHardLinksThePreviousVersionIsCopied) {
  open();
  std::string first = files.get("cases.json");
  // The previous version is normally a hard link to the old file. Where that fails it is copied by
  // way of its own .saving file, which must be gone afterwards.
  files.failOnly({"link"});
  change([](PracticeData& p) { p.cases[0].name = "Copied v. Whole"; });
  storage->flush();
  EXPECT_EQ(files.get("cases.previous.json"), first);
  EXPECT_FALSE(files.has("cases.previous.json.saving"));
}

TEST_F(StorageTest, AFailedCopyOfThePreviousVersionIsNoFailureAndLeavesItWhole) {
  open();
  change([](PracticeData& p) { p.cases[0].name = "First v. Save"; });
  storage->flush();
  std::string previous = files.get("cases.previous.json");
  // Both ways of keeping the old version fail, as the second rule also matches
  // cases.previous.json.saving. The save itself goes on without a notice, and the previous file
  // stays one version further back, but whole.
  files.failOnly({"link", "write:cases.previous.json"});
  change([](PracticeData& p) { p.cases[0].name = "Copied v. Not"; });
  storage->flush();
  EXPECT_TRUE(noticesSeen().empty());
  EXPECT_EQ(onDisk().cases[0].name, "Copied v. Not");
  EXPECT_EQ(files.get("cases.previous.json"), previous);
}

TEST_F(StorageTest, DocumentStoreKeepsBytesByUuid) {
  open();
  DocumentStore& docs = storage->documents();
  std::string id = "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b78";
  // The length is given because of the zero byte inside: 8 characters, the zero and 6 more make
  // 15. Without it the string would end after "%PDF-1.7".
  std::string bytes("%PDF-1.7\0binary", 15);
  ASSERT_TRUE(docs.put(id, bytes));
  EXPECT_EQ(files.get("documents/" + id + ".bin"), bytes);
  EXPECT_EQ(docs.get(id), bytes);
  docs.del(id);
  EXPECT_FALSE(docs.get(id));
  // The id becomes part of a file name, so one that is not a UUID is refused; this one would lead
  // out of the documents folder.
  EXPECT_FALSE(docs.put("../cases", "x"));
  EXPECT_FALSE(docs.get("../cases"));
  files.failOnly({"write"});
  Status s = docs.put(id, bytes);
  EXPECT_FALSE(s);
  EXPECT_THAT(s.message(), HasSubstr("No space left on device"));
}

// A writer killed at a random moment of a save leaves a complete cases.json:
// either the version before or the one being written.
TEST(StorageOnDisk, AWriterKilledMidSaveLeavesACompleteFile) {
  auto dir = std::filesystem::temp_directory_path() / ("dockwell-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // A fixed seed gives the same series of delays on each run, though where a kill lands still
  // depends on timing.
  std::mt19937 random(42);
  // The folder is kept between rounds, so each new writer starts from what the killed one left
  // behind.
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    if (child == 0) {
      DataFolder files(dir);
      // Made in the child, after the fork, because fork() carries over only the calling thread.
      CoreThread core;
      // With a delay of 0 the saves follow one another closely, so that a kill is likely to land
      // inside one. The 400 cases below make each write longer for the same reason.
      Storage storage(
          files, core, samplePractice, [](const std::string&) {}, [](const std::string&) {},
          std::chrono::milliseconds(0));
      core.call([&] { storage.start(); });
      for (int i = 0;; ++i) {  // saves of a large practice until killed
        core.call([&] {
          PracticeData& p = storage.load();
          while (p.cases.size() < 400) p.cases.push_back(p.cases[0]);
          p.cases[0].name = "Round " + std::to_string(i);
          storage.save();
        });
        storage.flush();
      }
    }
    // Between 150 and 549 ms: the fixed part gives the child time to start and put a first
    // cases.json in place.
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 400));
    // SIGKILL cannot be caught, so no destructor or last flush runs in the child. waitpid() then
    // makes sure that it is gone before its files are read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::ifstream in(dir / "cases.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = parsePractice(text);
    ASSERT_TRUE(parsed) << "round " << round << ": " << parsed.message();
    // A kill during the first round can come before there is any previous version.
    if (std::filesystem::exists(dir / "cases.previous.json")) {
      std::ifstream prev(dir / "cases.previous.json");
      std::string previous((std::istreambuf_iterator<char>(prev)),
                           std::istreambuf_iterator<char>());
      auto parsedPrevious = parsePractice(previous);
      ASSERT_TRUE(parsedPrevious) << "round " << round << ": " << parsedPrevious.message();
    }
  }
  std::filesystem::remove_all(dir);
}

// Client files are confidential: what Dockwell makes is its user's alone,
// and a folder that exists already keeps the mode its owner gave it.
TEST(DataFolderModes, FoldersAndFilesAreTheOwnersAlone) {
  auto dir =
      std::filesystem::temp_directory_path() / ("dockwell-modes-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  auto modeOf = [](const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    // Drops the file type and keeps the permission bits: 0700 and 0600 leave nothing for group or
    // others.
    return st.st_mode & 0777;
  };
  {
    // Neither dir nor the folder inside it exists yet, so both levels are created here and both
    // must be private.
    DataFolder files(dir / "Dockwell");
    CoreThread core;
    Storage storage(
        files, core, samplePractice, [](const std::string&) {}, [](const std::string&) {},
        std::chrono::milliseconds(0));
    core.call([&] { storage.start(); });
    storage.flush();
    ASSERT_TRUE(storage.documents().put("0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b78", "%PDF"));
  }
  EXPECT_EQ(modeOf(dir), 0700u);
  EXPECT_EQ(modeOf(dir / "Dockwell"), 0700u);
  EXPECT_EQ(modeOf(dir / "Dockwell" / "documents"), 0700u);
  EXPECT_EQ(modeOf(dir / "Dockwell" / "cases.json"), 0600u);
  EXPECT_EQ(modeOf(dir / "Dockwell" / "documents" / "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b78.bin"),
            0600u);

  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Differs from the 0700 given to new folders, so a mode set again by makeDirs() would show.
  std::filesystem::permissions(dir, std::filesystem::perms(0750));
  ASSERT_TRUE(DataFolder(dir).makeDirs(""));
  EXPECT_EQ(modeOf(dir), 0750u);
  std::filesystem::remove_all(dir);
}

TEST(DataFolderPaths, RefusePathsOutsideTheFolder) {
  // Covers absolute paths, "..", empty parts, "." and a slash at the end. The empty path further
  // down is allowed, as it means the folder itself.
  for (const char* bad :
       {"/etc/passwd", "../x", "documents/../../x", "a//b", "./cases.json", "documents/", "a/./b"})
    EXPECT_FALSE(isConfinedPath(bad)) << bad;
  for (const char* good : {"", "cases.json", "documents/0e6b2c1c.bin", "a/b/c"})
    EXPECT_TRUE(isConfinedPath(good)) << good;
  DataFolder folder(std::filesystem::temp_directory_path());
  // The folder's own methods refuse such paths too, so callers need not check first.
  EXPECT_FALSE(folder.read("../etc/passwd"));
  EXPECT_FALSE(folder.write("/tmp/escape", "x"));
}

// A mapped file is the file as it was: one moved over it (how documents
// and restores replace files) does not change what a reader holds.
TEST(DataFolderMap, MapsFilesAndRefusesWhatIsNotOne) {
  auto dir = std::filesystem::temp_directory_path() / ("dockwell-map-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  DataFolder folder(dir);
  ASSERT_TRUE(folder.makeDirs("documents"));
  ASSERT_TRUE(folder.write("documents/a.bin", "%PDF-1.7 first"));
  ASSERT_TRUE(folder.write("empty.bin", ""));

  auto mapped = folder.map("documents/a.bin");
  ASSERT_TRUE(mapped) << mapped.message();
  ASSERT_TRUE(folder.write("documents/b.bin", "%PDF-1.7 second, longer"));
  ASSERT_TRUE(folder.rename("documents/b.bin", "documents/a.bin"));
  EXPECT_EQ(mapped->view(), "%PDF-1.7 first");
  // The pages may be dropped from memory, but the mapping still belongs to the first file, so
  // reading them again brings back the old text and not the new file's.
  mapped->letGo();  // out of memory, not out of reach
  EXPECT_EQ(mapped->view(), "%PDF-1.7 first");
  EXPECT_EQ(folder.map("documents/a.bin")->view(), "%PDF-1.7 second, longer");

  // A mapping of length 0 is an error in POSIX mmap(), yet an empty file is a valid one: it must
  // give an empty view, not a failure.
  auto empty = folder.map("empty.bin");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  for (const char* bad : {"missing.bin", "documents", "../escape"})
    EXPECT_FALSE(folder.map(bad)) << bad;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dw
