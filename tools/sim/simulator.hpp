#pragma once
// The whole game, headless: the real gameplay scene stepped in frames of a fixed length,
// driven by the player's actions (taps on board cells and clicks on named buttons, both
// as pointer presses at their screen points) and reporting what the game does as one
// JSON object per event, each with the simulated time "t" in seconds.
//
// Everything reported is observed, not predicted: the game's own events (walks, seats,
// parkings, bus departures and arrivals, win and loss, wallet, lives, analytics, log
// lines) and its state once per frame (popups shown and hidden).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene/gameplay_scene.hpp"
#include "board/grid_object.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/haptics.hpp"
#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "tools/sim/challenges_report.hpp"
#include "engine/wall_clock.hpp"
#include "tools/sim/script.hpp"
#include "tools/sim/shop_events.hpp"

namespace kerbside_sim {

using Json = nlohmann::ordered_json;

struct SimOptions {
    std::filesystem::path dataDir;
    std::string save = ":memory:";  // a store file, or ":memory:"
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<int> level;                       // stored under "LEVEL" before the start
    std::optional<int> lives;                       // stored under "Lives" before the start
    std::optional<float> coins;                     // stored under "TL_MONEY" before the start
    std::optional<std::filesystem::path> levelFile;  // played whenever a level starts
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
};

// The simulator cannot start; the message names what is wrong (an unopenable save file).
struct StartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Simulator {
public:
    using Emit = std::function<void(const Json&)>;

    // Builds the scene; nothing runs yet. Throws StartError.
    Simulator(const SimOptions& options, Emit emit);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The first frame, which starts the game at the stored level.
    void Start();
    // Every line of the script in turn; a line that cannot be understood is reported with
    // its number and skipped. Ends with the "end" report.
    void RunScript(std::istream& script);
    void Run(const Command& command, int lineNumber);

    void Tap(int x, int y, int lineNumber);
    void Click(const std::string& name);
    void Wait(double seconds);
    // False, after reporting a timeout, when the goal was not reached in time.
    bool Until(Goal goal, double maxSeconds);
    // Names of the buttons that a press at their middle would click now.
    std::vector<std::string> ClickableButtons() const;
    void ReportEnd();

    // Simulated seconds since the start.
    double Time() const;
    void Frame();

    engine::Scene& scene() { return *scene_; }
    engine::KeyValueStore& store() { return *store_; }
    const scene_content::GameplayScene& game() const { return game_; }

private:
    class Analytics;

    void Report(const char* event, Json fields = Json::object());
    void ReportError(int lineNumber, const std::string& text);
    void ObserveGame();
    void PollAfterFrame();
    bool Interactive() const;
    // The screen point of the passenger on the cell, or of the cell's centre; none for a
    // point behind the camera.
    std::optional<engine::Vec2> ScreenPointOfCell(int x, int y) const;
    Json PassengerFields(const Character& character) const;
    int BusIndex(const Bus& bus) const;
    std::optional<std::filesystem::path> CheckedLevelFile(const std::filesystem::path& file);

    Emit emit_;
    float dt_;
    int logSink_ = 0;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::RemoteConfigSource> remote_;
    std::unique_ptr<Analytics> analytics_;
    engine::RecordingAudioOutput audio_;
    engine::RecordingHapticsDevice haptics_;
    // UTC follows the simulated real time from a fixed moment, so runs replay alike.
    engine::ManualWallClock wallClock_;
    int livesToken_ = 0;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::Scene> scene_;
    scene_content::GameplayScene game_;

    // What the tap detector reported during the current frame.
    struct TapProbe {
        engine::Ref<Slot> slot;
        engine::Ref<Character> character;
        bool couldMove = false;
        std::vector<Vector2Int> route;
        int angryBefore = 0;  // angry signs the passenger had shown before the tap
    };
    std::optional<TapProbe> probe_;
    bool walkStarted_ = false;
    int wins_ = 0;
    int losses_ = 0;
    std::optional<int> levelStartedPending_;
    std::string lastLoadedFile_;
    std::map<int, std::string> fileOfLevel_;
    std::map<int, Vector2Int> cellOfPassenger_;  // instance id -> where it first stood
    std::vector<int> occupantSeen_;               // by board cell: the passenger last seen there
    int newestObjectSeen_ = 0;                    // the newest object id when the cells were looked at
    std::vector<engine::Ref<engine::Node>> popups_;  // watched for "popup" events
    std::map<std::string, bool> popupShown_;
    std::unique_ptr<ShopEvents> shopEvents_;
    std::unique_ptr<ChallengesReport> challenges_;
};

}  // namespace kerbside_sim
