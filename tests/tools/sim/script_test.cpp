/*
 * Pins down the script language one line at a time: ParseLine turns a line into a typed command,
 * or into NoCommand with an error text. The first test covers the accepted forms and their
 * defaults, the second the lines that must be refused.
 */
#include "tools/sim/script.hpp"

#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace {

using namespace kerbside_sim;

TEST(SimScript, UnderstandsEveryActionWithItsArguments) {
    EXPECT_TRUE(std::holds_alternative<NoCommand>(ParseLine("").command));
    EXPECT_TRUE(std::holds_alternative<NoCommand>(ParseLine("   # a comment").command));

    // Coordinates may lie outside the board, so -1 is parsed as it stands, and a comment may
    // follow a command.
    const auto tap = std::get<TapCommand>(ParseLine("tap 3 -1  # beside the board").command);
    EXPECT_EQ(tap.x, 3);
    EXPECT_EQ(tap.y, -1);
    EXPECT_EQ(std::get<ClickCommand>(ParseLine("  click BaseRewardButton").command).name, "BaseRewardButton");
    EXPECT_DOUBLE_EQ(std::get<WaitCommand>(ParseLine("wait 0.25").command).seconds, 0.25);

    const auto untilWin = std::get<UntilCommand>(ParseLine("until win").command);
    EXPECT_EQ(untilWin.goal, Goal::Win);
    // Without a number of its own, an until waits at most 30 seconds.
    EXPECT_DOUBLE_EQ(untilWin.maxSeconds, 30.0);
    const auto untilInput = std::get<UntilCommand>(ParseLine("until interactive 2.5").command);
    EXPECT_EQ(untilInput.goal, Goal::Interactive);
    EXPECT_DOUBLE_EQ(untilInput.maxSeconds, 2.5);
    EXPECT_EQ(std::get<UntilCommand>(ParseLine("until lose").command).goal, Goal::Lose);
    EXPECT_TRUE(std::holds_alternative<ButtonsCommand>(ParseLine("buttons").command));
}

TEST(SimScript, RejectsMalformedLinesWithAReason) {
    // Covers missing and extra arguments, numbers of the wrong kind, waits that are zero,
    // negative, not a number or too long, unknown words, and a capital letter in a command.
    for (const std::string line : {"tap 1", "tap 1 2 3", "tap one 2", "tap 1.5 2", "click", "click A B", "wait",
                                   "wait 0", "wait -1", "wait soon", "wait nan", "wait 100000", "until", "until dawn",
                                   "until win 0", "until win 5 6", "buttons now", "jump 1 2", "Tap 1 2"}) {
        SCOPED_TRACE(line);
        const ParsedLine parsed = ParseLine(line);
        // An empty line gives NoCommand too, so the error text is what marks a line as refused.
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_TRUE(std::holds_alternative<NoCommand>(parsed.command));
    }
}

}  // namespace
