#include "base/typed_date.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(TypedDate, DayFirstWhateverTheSeparator) {
  struct Case {
    const char* typed;
    const char* saved;  // "" when it names no day
  };
  const Case cases[] = {
      {"02/03/2026", "2026-03-02"},  // 2 March, never 3 February
      {"2/3/2026", "2026-03-02"},
      {" 2.3.2026 ", "2026-03-02"},
      {"2-3-26", "2026-03-02"},
      {"31/12/2026", "2026-12-31"},
      {"2026-03-02", "2026-03-02"},  // as saved
      {"2 Mar 2026", "2026-03-02"},  // as shown
      {"2nd March, 2026", "2026-03-02"},
      {"2 sept 2026", "2026-09-02"},
      {"March 2, 2026", "2026-03-02"},
      {"29/02/2028", "2028-02-29"},
      {"29/02/2026", ""},  // not a leap year
      {"31/04/2026", ""},
      {"13/13/2026", ""},
      {"03/15/2026", ""},  // month first: refused, not guessed
      {"2 Ma 2026", ""},
      {"2/3", ""},
      {"2/3/202", ""},
      {"", ""},
      {"next Tuesday", ""},
      {"2/3/2026; drop", ""},
  };
  for (const auto& c : cases) {
    auto d = parseTypedDate(c.typed);
    EXPECT_EQ(d ? iso(*d) : "", c.saved) << c.typed;
  }
}

TEST(TypedDate, FieldsSaveTheDayAndShowItAsTheScreenDoes) {
  EXPECT_EQ(typedDateValue("02/03/2026"), "2026-03-02");
  EXPECT_EQ(typedDateValue("  "), "");
  EXPECT_EQ(typedDateValue(" 31/02/2026 "), "31/02/2026");  // kept for the form to refuse
  EXPECT_EQ(dateFieldText("2026-03-02"), "2 Mar 2026");
  EXPECT_EQ(dateFieldText(""), "");
  EXPECT_EQ(dateFieldText("31/02/2026"), "31/02/2026");
}

}  // namespace
}  // namespace dw
