/*
 * Checks how party names are compared and how a new case is tested against the existing ones.
 * ccTokens reduces a name to its significant words, and ccMatch decides from the words two names
 * share whether they are the same party. versusParts cuts a case name into its parties, and
 * sidesOf assigns them to our side and the other by the side we act for. conflictCheck brings this
 * together in the ConflictRules tests, which compare whole lists of findings, so a surplus finding
 * fails as well as a lacking one.
 */
#include "tools/conflict_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/versus.h"

namespace dw {
namespace {

using ::testing::ElementsAre;

// Titles, company endings and single characters drop out: K-9 leaves nothing of itself, while 2020
// stays. The hooked letters in the row for Kano have no Unicode decomposition, so stripping
// combining marks alone would not fold them.
TEST(ConflictCheck, SignificantWords) {
  struct Row {
    const char* name;
    std::vector<std::string> words;
  };
  for (auto row : {
           Row{"Blue River & Sons", {"blue", "river", "sons"}},
           Row{"GREEN FIELDS LIMITED", {"green", "fields"}},
           Row{"Chief (Mrs) A. Green & Co. Nig. Ltd", {"green"}},
           Row{"Estate of Late Chief Nokes", {"nokes"}},
           Row{"K-9 Security 2020", {"security", "2020"}},
           // Tone marks and diacritics fold to their base letters.
           Row{"Adébáyọ̀ Holdings", {"adebayo"}},
           Row{"Ọ̀ṣun Trading Nig. Ltd", {"osun", "trading"}},
           Row{"Ɓaba Ƙano", {"baba", "kano"}},
           Row{"", {}},
       })
    EXPECT_EQ(ccTokens(row.name), row.words) << row.name;
}

// The share is measured against the name with fewer significant words, so Green matches Green
// Fields Ltd at 1 of 1. Names left without words match nothing, not even themselves; otherwise two
// bare endings such as Ltd would count as one party.
TEST(ConflictCheck, SameParty) {
  struct Row {
    const char* a;
    const char* b;
    bool same;
  };
  for (auto row : {
           Row{"GREEN FIELDS LIMITED", "Green Fields Ltd.", true},
           Row{"Green Fields Ltd", "Green Meadows Ltd", false},            // 1 of 2
           Row{"Coral Freight Services", "Coral Freight Haulage", false},  // 2 of 3 < 0.67
           Row{"Chief Green", "Green", true},  // the smaller name has one word
           Row{"Green", "Green Fields Ltd", true},
           Row{"Alpha Beta Gamma Delta", "Alpha Beta Gamma Omega", true},            // 3 of 4
           Row{"Alpha Beta Gamma Delta Eps", "Alpha Beta Gamma Omega Zeta", false},  // 3 of 5
           Row{"Alpha Beta Gamma Delta Eps", "Alpha Beta Gamma Delta Zeta", true},   // 4 of 5
           Row{"Ltd", "Ltd", false},  // no significant words
           Row{"Adébáyọ̀ Holdings", "ADEBAYO HOLDINGS LTD", true},
           Row{"Nwaọ̀ha Ìgwè", "Nwaoha Igwe", true},
       })
    EXPECT_EQ(ccMatch(row.a, row.b), row.same) << row.a << " / " << row.b;
}

// Each entry is 0.67 times the size, rounded up. Three words need 2.01 and so all 3, and six need
// 4.02 and so 5, where a threshold of exactly two thirds would accept 2 and 4.
TEST(ConflictCheck, SharedWordsNeededBySizeOfTheSmallerName) {
  // The 0.67 rule: 1, 2, 3, 3, 4, 5, 5, 6, 7, 7 words for names of 1 to 10.
  const int needed[] = {1, 2, 3, 3, 4, 5, 5, 6, 7, 7};
  for (int size = 1; size <= 10; ++size) {
    std::string small, big;
    for (int i = 0; i < size; ++i) small += "w" + std::to_string(i) + " ";
    for (int shared = 0; shared <= size; ++shared) {
      big.clear();
      // Both names get the same number of words, so the size of the smaller one is known. The x
      // words fill the places that are not shared.
      for (int i = 0; i < size; ++i)
        big += (i < shared ? "w" + std::to_string(i) : "x" + std::to_string(i)) + " ";
      EXPECT_EQ(ccMatch(small, big), shared >= needed[size - 1])
          << size << " words, " << shared << " shared";
    }
  }
}

TEST(ConflictCheck, SidesOfACase) {
  Sides p = sidesOf("Green Fields Ltd v. Blue River Ltd", "", "plaintiff");
  EXPECT_EQ(p.ours, "Green Fields Ltd");
  EXPECT_EQ(p.theirs, "Blue River Ltd");
  EXPECT_EQ(p.client, "Green Fields Ltd");
  // The defendant is the second party, and a third one lands on neither side. A given client is
  // trimmed and replaces the party's name as client only; ours keeps the name from the title.
  Sides d = sidesOf("Doe vs First Meridian Bank Plc VS Another", "  FMB Plc ", "defendant");
  EXPECT_EQ(d.ours, "First Meridian Bank Plc");
  EXPECT_EQ(d.theirs, "Doe");
  EXPECT_EQ(d.client, "FMB Plc");
  // With no separator there is no telling our party from the other, so the whole name goes to
  // theirs, where it can still be checked as an opponent.
  Sides whole = sidesOf("Vanguard Ventures", "", "defendant");
  EXPECT_EQ(whole.ours, "");
  EXPECT_EQ(whole.theirs, "Vanguard Ventures");
  EXPECT_THAT(versusParts("A vs. B v C"), ElementsAre("A", "B", "C"));
  // A separator needs a space after it as well as before, so this name stays in one piece.
  EXPECT_THAT(versusParts("Savvy v.Bolt"), ElementsAre("Savvy v.Bolt"));
  EXPECT_TRUE(namesBothParties("  A v B  "));
  EXPECT_FALSE(namesBothParties("Avis Ltd"));
}

// A capital V with a full stop is also a middle initial: the parties of real
// names with initials, typed as lawyers type them.
TEST(ConflictCheck, AMiddleInitialVIsNotTheSeparator) {
  struct Row {
    const char* name;
    std::vector<std::string_view> parts;
  };
  // A lowercase v or a vs takes precedence over a capital V with a full stop. When capitals with a
  // stop are all there is, the last one separates, so VICTOR V. OKAFOR V. GREENFIELD splits at the
  // second. A capital V without a stop separates too.
  for (const auto& row : std::vector<Row>{
           {"Victor V. Okafor v. Greenfield Properties Ltd",
            {"Victor V. Okafor", "Greenfield Properties Ltd"}},
           {"Chief T. A. Bankole vs Adaeze V. Nwosu", {"Chief T. A. Bankole", "Adaeze V. Nwosu"}},
           {"Babatunde V. Fashola & Anor v Lagos State Govt",
            {"Babatunde V. Fashola & Anor", "Lagos State Govt"}},
           {"VICTOR V. OKAFOR V. GREENFIELD PROPERTIES LTD",
            {"VICTOR V. OKAFOR", "GREENFIELD PROPERTIES LTD"}},
           {"Ade Bola V. Eko Ltd", {"Ade Bola", "Eko Ltd"}},  // the only V: the separator
           {"A V B", {"A", "B"}},
           {"Ngozi O. Eze v. Vincent Okoro", {"Ngozi O. Eze", "Vincent Okoro"}},
       })
    EXPECT_THAT(versusParts(row.name), ::testing::ElementsAreArray(row.parts)) << row.name;

  Sides s = sidesOf("Victor V. Okafor v. Greenfield Properties Ltd", "", "plaintiff");
  EXPECT_EQ(s.ours, "Victor V. Okafor");
  EXPECT_EQ(s.theirs, "Greenfield Properties Ltd");
}

// GoogleTest builds a new fixture for each test, so data starts empty every time. A case added
// without a client relies on the party named on its side.
class ConflictRules : public ::testing::Test {
 protected:
  PracticeData data;
  void add(const char* id, const char* ref, const char* name, const char* side,
           const char* client = "") {
    Case& c = data.cases.emplace_back();
    c.id = id;
    c.ref = ref;
    c.name = name;
    c.side = side;
    c.client = client;
  }
};

// The four stored cases share no parties, so each query can set off one rule at a time. The flag
// is true for the two rules about acting against a client and false for the two that only report a
// relation.
TEST_F(ConflictRules, TheFourRulesAndTheirMessages) {
  add("c1", "DW/2026/0001", "Blue River Ltd v. Coral Freight", "plaintiff", "Blue River Ltd");
  add("c2", "DW/2026/0002", "Amaka Obi v. Lagoon Bank Plc", "defendant", "Lagoon Bank Plc");
  add("c3", "DW/2026/0003", "Tolu Ade v. Eko Homes", "plaintiff", "Tolu Ade");
  add("c4", "DW/2026/0004", "Kemi Bello v. Sunrise Motors", "plaintiff", "Kemi Bello");
  // 1: acting against an existing client.
  EXPECT_EQ(conflictCheck(data, "Green Fields Ltd v. Blue River Ltd", "", "plaintiff"),
            std::vector<ConflictFinding>({{true,
                                           "Blue River Ltd matches your client in Blue River Ltd "
                                           "v. Coral Freight (DW/2026/0001). Acting against an "
                                           "existing client is a conflict of interest."}}));
  // 2: our client is the opposing party elsewhere.
  EXPECT_EQ(conflictCheck(data, "Amaka Obi v. Fidelity Trust", "Amaka Obi", "plaintiff"),
            std::vector<ConflictFinding>(
                {{true,
                  "Amaka Obi is the opposing party in Amaka Obi v. Lagoon Bank Plc "
                  "(DW/2026/0002), where you act for Lagoon Bank Plc."}}));
  // 3: an existing client; 4: the same opposing party.
  EXPECT_EQ(
      conflictCheck(data, "Tolu Ade v. Mainland Estates", "", "plaintiff"),
      std::vector<ConflictFinding>(
          {{false, "Tolu Ade is an existing client: Tolu Ade v. Eko Homes (DW/2026/0003)."}}));
  // The new case says Sunrise Motors Ltd and the stored one Sunrise Motors. They match because the
  // ending is not significant, and the message quotes the new spelling first.
  EXPECT_EQ(conflictCheck(data, "Yemi Ojo v. Sunrise Motors Ltd", "", "plaintiff"),
            std::vector<ConflictFinding>({{false,
                                           "Sunrise Motors Ltd is also the opposing party in Kemi "
                                           "Bello v. Sunrise Motors (DW/2026/0004)."}}));
  EXPECT_TRUE(conflictCheck(data, "Nobody v. Nothing", "", "plaintiff").empty());
}

// Splitting at the initial would make Okafor the opposing party, and the stored client Greenfield
// Properties Ltd would go unnoticed.
TEST_F(ConflictRules, APartyWithAMiddleInitialVIsCheckedWhole) {
  add("c1", "DW/2026/0001", "Greenfield Properties Ltd v. Coral Freight", "plaintiff");
  auto found =
      conflictCheck(data, "Victor V. Okafor v. Greenfield Properties Ltd", "", "plaintiff");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].high);
  EXPECT_THAT(found[0].text,
              ::testing::StartsWith("Greenfield Properties Ltd matches your client"));
}

TEST_F(ConflictRules, EditingNeverFindsTheCaseItselfAndDiacriticsDoNotHide) {
  add("c1", "DW/2026/0001", "Adébáyọ̀ Holdings v. Coral Freight", "plaintiff");
  // The last argument is the id of the case being edited. Without it the stored copy would be
  // reported as an existing client.
  EXPECT_TRUE(
      conflictCheck(data, "Adébáyọ̀ Holdings v. Coral Freight", "", "plaintiff", "c1").empty());
  // Holdings and Ltd drop out on both sides, so the match rests on the one folded word adebayo.
  auto found = conflictCheck(data, "Green Fields v. Adebayo Holdings Ltd", "", "plaintiff");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].high);
}

}  // namespace
}  // namespace dw
