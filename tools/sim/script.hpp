#pragma once
// One line of a simulator script: an action of the player or a wait.
//   tap X Y                           the passenger standing on column X, row Y of the level file
//   click NAME                        the named button
//   wait S                            S simulated seconds
//   until win|lose|interactive [MAX]  frames until that happens, at most MAX seconds (30);
//                                     interactive: the board takes taps (input open, the
//                                     level neither over nor resetting, no popup shown)
//   buttons                           list the buttons that would take a click now
//   # comment, and blank lines        nothing
#include <string>
#include <variant>

namespace kerbside_sim {

struct TapCommand {
    int x = 0;
    int y = 0;
};
struct ClickCommand {
    std::string name;
};
struct WaitCommand {
    double seconds = 0;
};
enum class Goal { Win, Lose, Interactive };
struct UntilCommand {
    Goal goal = Goal::Win;
    double maxSeconds = 30;
};
struct ButtonsCommand {};
struct NoCommand {};  // a comment or a blank line

using Command = std::variant<NoCommand, TapCommand, ClickCommand, WaitCommand, UntilCommand, ButtonsCommand>;

struct ParsedLine {
    Command command;
    std::string error;  // empty when the line was understood
};

ParsedLine ParseLine(const std::string& line);

const char* GoalName(Goal goal);

}  // namespace kerbside_sim
