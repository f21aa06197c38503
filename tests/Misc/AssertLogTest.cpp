/*
 * Checks what the program reports: a failed assertion names its expression and place before
 * stopping, and log lines go to a LogCapture or, without one, to standard error.
 */
#include <gtest/gtest.h>

#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "support/LogCapture.h"

namespace {
// The condition is a negation, so the message must show the expression with its inner parentheses.
void checkPositive(int x) { QUARVL_ASSERT(!(x < 0)); }
}  // namespace

TEST(AssertDeathTest, NamesTheExpressionFunctionAndFileAndStops) {
  checkPositive(1);
  EXPECT_DEATH(checkPositive(-1),
               "Assertion failed: \\(!\\(x < 0\\)\\), function checkPositive, file .*AssertLogTest\\.cpp, "
               "line [0-9]+\\.");
}

TEST(Log, GameLinesCarryThePrefixAndPlainLinesDoNot) {
  LogCapture log;
  Log::game("Adding screen : %s", "MenuScreen");
  Log::plain("Failed to create ES context");
  // A doubled percent sign comes out as one.
  Log::game("%d%%", 50);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"[QUARVL]: Adding screen : MenuScreen",
                                                 "Failed to create ES context", "[QUARVL]: 50%"}));
}

TEST(Log, GoesToStandardErrorWithoutASink) {
  testing::internal::CaptureStderr();
  Log::game("Native game started");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[QUARVL]: Native game started\n");
}
