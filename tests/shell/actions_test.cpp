/*
 * Checks that an action registered in Actions is found by its name with the effect it was given,
 * and that a name registered twice ends the process with a message that quotes it.
 */
#include "shell/actions.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Actions, FoundByTheNameTheyWereRegisteredUnder) {
  Actions actions;
  actions.add("tick", Effect::practice, [](Context&, const Request&) { return Reply{}; });
  // Fatal on null, since the next line dereferences the result.
  ASSERT_NE(actions.find("tick"), nullptr);
  EXPECT_EQ(actions.find("tick")->effect, Effect::practice);
  EXPECT_EQ(actions.find("tock"), nullptr);
}

TEST(ActionsDeathTest, ANameRegisteredTwiceStopsTheProgram) {
  auto twice = [] {
    Actions actions;
    actions.add("open", Effect::view, [](Context&, const Request&) { return Reply{}; });
    actions.add("open", Effect::practice, [](Context&, const Request&) { return Reply{}; });
  };
  EXPECT_DEATH(twice(), "the action \"open\" is registered twice");
}

}  // namespace
}  // namespace dw
