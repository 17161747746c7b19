// kerbside-killtest: plays the shipped levels in the simulator on one save file and kills
// it with SIGKILL at random moments, again and again. After every kill the save must
// open (which runs its integrity check), hold at least the level and the coins the game
// had reported, and hold them together: every win pays its coins with its level, so a
// fresh save that has won n levels holds level n + 1 and n times the reward.
// Those checks hold only while the script plays the levels in step, so that wins are the
// only coin changes (bosses are off): a lost level, a boss started or a balance that fell
// (a refill of lives or another purchase) is reported as the script falling out of step,
// not as lost coins.
//   kerbside-killtest --sim PATH --content DIR --work DIR [--kills N] [--longest-ms MS] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <poll.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"

namespace {

namespace fs = std::filesystem;

// The built-in order and the reward every level pays with the built-in progression.
const std::vector<int> kOrder = {1, 2, 3, 4, 100, 101};
constexpr int kReward = 100;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The solutions from the file the stored level plays onwards, twice round the order.
std::string ScriptFrom(const fs::path& content, int level) {
    std::string script;
    const std::size_t first = static_cast<std::size_t>(level - 1) % kOrder.size();
    for (std::size_t i = 0; i < 2 * kOrder.size(); ++i) {
        const int file = kOrder[(first + i) % kOrder.size()];
        script += ReadFile(content / "Levels" / (std::to_string(file) + ".solution")) + "\n";
    }
    return script;
}

// What the game reported as stored before it was killed.
struct Reported {
    int level = 1;
    double coins = 0.0;
    bool paid = false;       // a balance was reported
    std::string outOfStep;   // why the run stopped playing the levels in step, if it did
};

void Note(const std::string& line, Reported& reported) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object()) return;
    const std::string name = event.value("event", "");
    if (name == "level_started") reported.level = std::max(reported.level, event.value("level", 1));
    if (name == "wallet") {
        const double balance = event.value("balance", 0.0);
        if (reported.paid && balance < reported.coins && reported.outOfStep.empty())
            reported.outOfStep = "the balance fell from " + std::to_string(static_cast<long long>(reported.coins)) +
                                 " to " + std::to_string(static_cast<long long>(balance));
        reported.coins = std::max(reported.coins, balance);
        reported.paid = true;
    }
    if (reported.outOfStep.empty() && name == "analytics" && event.value("name", "") == "level_failed")
        reported.outOfStep = "level " + std::to_string(event.value("level", 0)) + " was lost";
    if (reported.outOfStep.empty() && name == "boss" && event.value("state", "") == "started")
        reported.outOfStep = "a boss level was started";
}

// Runs the simulator for `milliseconds` of wall time, then kills it; returns what it reported.
Reported RunAndKill(const std::string& sim, const fs::path& content, const fs::path& save, const fs::path& script,
                    const fs::path& remote, int milliseconds) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(sim.c_str(), sim.c_str(), "--data-dir", content.c_str(), "--save", save.c_str(), "--remote-config",
              remote.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Reported reported;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool killed = false;
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!killed && left.count() <= 0) {
            kill(child, SIGKILL);
            killed = true;
        }
        pollfd wait{out[0], POLLIN, 0};
        poll(&wait, 1, killed ? 1000 : static_cast<int>(std::max<long>(1, left.count())));
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the child is gone and its last lines are read
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            Note(pending.substr(0, end), reported);
    }
    close(out[0]);
    if (!killed) kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return reported;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills kerbside-sim at random moments and checks the save after every kill."};
    std::string sim;
    std::string content;
    std::string work;
    int kills = 24;
    int longestMs = 600;
    std::uint64_t seed = 1;
    app.add_option("--sim", sim, "The kerbside-sim program")->required()->check(CLI::ExistingFile);
    app.add_option("--content", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--work", work, "A scratch folder for the save and the scripts")->required();
    app.add_option("--kills", kills, "How many times to kill")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--longest-ms", longestMs, "Longest run before a kill, in milliseconds")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--seed", seed, "Seed of the kill moments")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    fs::create_directories(work);
    const fs::path save = fs::path(work) / "save.sqlite3";
    const fs::path script = fs::path(work) / "script.txt";
    // Every level pays the same only without bosses: a boss pays its own reward, and the
    // shipped solutions lose its timed levels, which spends coins on lives.
    const fs::path remote = fs::path(work) / "remote.json";
    std::ofstream(remote, std::ios::trunc) << R"({"BOSS_CONFIG_v2_1": "{\"enableBoss\": false}"})";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
    engine::Random random(seed);

    int problems = 0;
    int checked = 0;
    Reported known;  // the most the game has ever reported, over every run
    for (int k = 1; k <= kills; ++k) {
        int level = 1;
        {
            try {
                const engine::SqliteKeyValueStore store(save.string());
                level = store.GetInt("LEVEL", 1);
            } catch (const engine::StoreOpenError&) {
                // The very first run creates the file.
            }
        }
        std::ofstream(script, std::ios::trunc) << ScriptFrom(content, level);
        const Reported reported = RunAndKill(sim, content, save, script, remote, random.Range(1, longestMs + 1));
        known.level = std::max(known.level, reported.level);
        known.coins = std::max(known.coins, reported.coins);
        const bool inStep = reported.outOfStep.empty();

        ++checked;
        try {
            const engine::SqliteKeyValueStore store(save.string());
            if (!inStep) {
                ++problems;
                std::cout << "kill " << k << ": the script fell out of step with the game (" << reported.outOfStep
                          << "), so the level and coin checks no longer hold\n";
                break;
            }
            const int storedLevel = store.GetInt("LEVEL", 1);
            const float storedCoins = store.GetFloat("TL_MONEY", 0.0f);
            const auto fail = [&](const std::string& what) {
                ++problems;
                std::cout << "kill " << k << ": " << what << " (stored level " << storedLevel << ", coins "
                          << storedCoins << "; reported level " << known.level << ", coins " << known.coins << ")\n";
            };
            if (storedLevel < known.level) fail("a reported level is missing");
            if (storedCoins < known.coins) fail("reported coins are missing");
            if (std::fabs(storedCoins - static_cast<float>(kReward * (storedLevel - 1))) > 0.5f)
                fail("the level and its coins were not stored together");
        } catch (const engine::StoreOpenError& error) {
            ++problems;
            std::cout << "kill " << k << ": the save does not open: " << error.what() << "\n";
        }
    }
    const engine::SqliteKeyValueStore store(save.string());
    std::cout << "kills " << kills << ", saves checked " << checked << ", problems " << problems << ", reached level "
              << store.GetInt("LEVEL", 1) << " with " << store.GetFloat("TL_MONEY", 0.0f) << " coins\n";
    return problems == 0 ? 0 : 1;
}
