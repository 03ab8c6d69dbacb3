/*
 * Checks the app's single login, which set() writes to a file in the given folder and verify()
 * compares against. Until set() has succeeded, or when the file cannot be understood, verify()
 * answers false for whatever is entered. The tests use a real folder, so that the file's text and
 * permissions can be examined.
 */
#include "app/login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class LoginTest : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dockwell-login-" + std::to_string(getpid()));
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(LoginTest, NoLoginUntilOneIsSet) {
  Login login(dir);
  EXPECT_FALSE(login.configured());
  EXPECT_FALSE(login.verify("", ""));
  EXPECT_FALSE(login.verify("admin", "admin"));
}

TEST_F(LoginTest, MatchesTrimmedAndWithoutRegardToCase) {
  Login login(dir);
  ASSERT_TRUE(login.set("Ada Obi", "Correct Horse 7"));
  struct Row {
    const char* user;
    const char* password;
    bool ok;
  };
  // Outer spaces and letter case are ignored in both fields, so "  ADA obi " counts as "Ada Obi".
  // The rest must match in full: "Ada" or "Correct Horse" alone fails.
  for (auto row :
       {Row{"Ada Obi", "Correct Horse 7", true}, Row{"  ADA obi ", " correct HORSE 7 ", true},
        Row{"Ada", "Correct Horse 7", false}, Row{"Ada Obi", "Correct Horse", false},
        Row{"Ada Obi", "", false}, Row{"", "Correct Horse 7", false}})
    EXPECT_EQ(login.verify(row.user, row.password), row.ok) << row.user << " / " << row.password;
}

TEST_F(LoginTest, StoresASaltedHashNeverThePassword) {
  Login login(dir);
  ASSERT_TRUE(login.set("Ada Obi", "Correct Horse 7"));
  std::ifstream in(login.file());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, Not(HasSubstr("Correct")));
  // The lower-case form is looked for too, because passwords are compared without regard to case.
  EXPECT_THAT(text, Not(HasSubstr("correct horse")));
  EXPECT_THAT(text, HasSubstr("PBKDF2-HMAC-SHA-256"));
  struct stat st {};
  ASSERT_EQ(stat(login.file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The same password set twice gets a different salt and hash.
  ASSERT_TRUE(login.set("Ada Obi", "Correct Horse 7"));
  std::ifstream again(login.file());
  std::string second((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_NE(text, second);
}

TEST_F(LoginTest, EmptyNamesAndPasswordsAreRefused) {
  Login login(dir);
  // Spaces alone count as empty, and a refused set() leaves no login behind.
  EXPECT_FALSE(login.set("  ", "pw"));
  EXPECT_FALSE(login.set("Ada", "   "));
  EXPECT_FALSE(login.configured());
}

TEST_F(LoginTest, ADamagedFileSignsNobodyIn) {
  std::filesystem::create_directories(dir);
  // The JSON breaks off before its closing brace and its salt is a number; verify() has to answer
  // false and not throw.
  std::ofstream(dir / "login.json") << "{\"user\":\"Ada\",\"salt\":42";
  EXPECT_FALSE(Login(dir).verify("Ada", ""));
}

}  // namespace
}  // namespace dw
