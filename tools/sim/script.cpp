/*
 * Turns one line of text into a command or an error message and keeps nothing between lines.
 * ParseLine cuts off the comment, splits the rest at white space and lets the first word choose
 * the branch, which checks the number of arguments before it reads them. A failed line carries
 * NoCommand beside its message, so a caller must look at the error to tell it from a blank line.
 */
#include "tools/sim/script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace kerbside_sim {

namespace {

// Longer waits are surely typing mistakes; a day of game time is plenty.
constexpr double kLongestWait = 86400.0;

// Succeeds only if the whole text is one number that fits T. from_chars stops at the first
// character it cannot use, so "12x", or "1.5" read as an int, leaves ptr short of the end and
// fails.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// from_chars also reads "inf" and "nan" as doubles, and both are turned away here. 0 fails, 86400
// passes.
bool ParseSeconds(const std::string& text, double& seconds) {
    return ParseNumber(text, seconds) && std::isfinite(seconds) && seconds > 0.0 && seconds <= kLongestWait;
}

ParsedLine Error(std::string text) { return {NoCommand{}, std::move(text)}; }

}  // namespace

const char* GoalName(Goal goal) {
    switch (goal) {
        case Goal::Win: return "win";
        case Goal::Lose: return "lose";
        case Goal::Interactive: return "interactive";
    }
    return "?";
}

ParsedLine ParseLine(const std::string& line) {
    // Without a '#', find returns npos and substr keeps the whole line. A '#' inside a word cuts
    // it as well: "click A#1" becomes "click A".
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return {NoCommand{}, {}};

    const std::string& verb = words[0];
    const std::size_t arguments = words.size() - 1;
    if (verb == "tap") {
        TapCommand tap;
        if (arguments != 2 || !ParseNumber(words[1], tap.x) || !ParseNumber(words[2], tap.y))
            return Error("tap takes a column and a row, two whole numbers: tap X Y");
        return {tap, {}};
    }
    if (verb == "click") {
        if (arguments != 1) return Error("click takes one button name: click NAME");
        return {ClickCommand{words[1]}, {}};
    }
    if (verb == "wait") {
        WaitCommand wait;
        if (arguments != 1 || !ParseSeconds(words[1], wait.seconds))
            return Error("wait takes a number of seconds above 0 and at most 86400: wait S");
        return {wait, {}};
    }
    if (verb == "until") {
        UntilCommand until;
        if (arguments < 1 || arguments > 2) return Error("until takes a goal and an optional limit: until win|lose|interactive [MAX]");
        if (words[1] == "win") until.goal = Goal::Win;
        else if (words[1] == "lose") until.goal = Goal::Lose;
        else if (words[1] == "interactive") until.goal = Goal::Interactive;
        else return Error("until waits for win, lose or interactive, not \"" + words[1] + "\"");
        // With no second argument maxSeconds keeps its default of 30.
        if (arguments == 2 && !ParseSeconds(words[2], until.maxSeconds))
            return Error("the limit of until is a number of seconds above 0 and at most 86400");
        return {until, {}};
    }
    if (verb == "buttons") {
        if (arguments != 0) return Error("buttons takes nothing");
        return {ButtonsCommand{}, {}};
    }
    return Error("unknown action \"" + verb + "\"; the actions are tap, click, wait, until and buttons");
}

}  // namespace kerbside_sim
