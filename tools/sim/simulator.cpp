/*
 * Runs the game's scene frame by frame, presses the pointer as a player would and turns what
 * happens into JSON objects. The constructor builds the scene and subscribes to the game; Start
 * runs the first frame, then RunScript parses and runs the script line by line. Commands that let
 * time pass go through Frame, which sets the wall clock, ticks the scene and polls for changes.
 * Callbacks leave notes, such as probe_, walkStarted_ and the win and loss counts, which Tap and
 * Until read after the frame. Report stamps the time on each object and hands it to emit_.
 */
#include "tools/sim/simulator.hpp"
#include "tools/sim/host_events.hpp"

#include <chrono>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "app/scene/colour_looks.hpp"
#include "board/level_config.hpp"
#include "board/slot.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "game/lives/life_controller.hpp"
#include "library/services/haptics_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "play/bus.hpp"
#include "play/character.hpp"
#include "play/slot_waiting.hpp"

namespace kerbside_sim {

namespace {

// The log sink matches this text to learn which file a level came from, so it must stay equal to
// what the game logs.
constexpr std::string_view kLoadingPrefix = "Loading Level File: ";
constexpr const char* kLevelKey = "LEVEL";
constexpr const char* kAngryTrigger = "Angry";
// Where the simulated wall clock starts: 1 March 2026, 10:00:00 UTC.
const engine::UtcTime kWallClockStart{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{10}};

// A colour without a look is reported as its enum number.
Json Colour(ColorEnum color) {
    if (const scene_content::ColourLook* look = scene_content::FindColourLook(color)) return look->name;
    return static_cast<int>(color);
}

// Whole coin amounts read as whole numbers.
Json Coins(float amount) {
    // 250.0 becomes 250 and 12.5 stays 12.5. The limit keeps the cast well inside the range of
    // long long; larger amounts stay floating point.
    if (amount == std::floor(amount) && std::fabs(amount) < 1e9f) return static_cast<long long>(amount);
    return amount;
}

Json Cell(const Vector2Int& index) { return Json::array({index.x, index.y}); }

const char* Severity(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "info";
}

// Gives 0 when there is no character or no emoji, so counts taken before and after a tap can be
// compared without further checks.
int AngryCount(const Character* character) {
    return character && character->angryEmoji ? character->angryEmoji->TriggerCount(kAngryTrigger) : 0;
}

std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& save) {
    if (save == ":memory:") return std::make_unique<engine::MemoryKeyValueStore>();
    try {
        return std::make_unique<engine::SqliteKeyValueStore>(save);
    } catch (const engine::StoreOpenError& error) {
        // Rethrown as StartError, the type main catches to print the message and end with the
        // start failure code.
        throw StartError(fmt::format("cannot use --save {}: {}", save, error.what()));
    }
}

}  // namespace

// Reports every analytics event, and notes level starts for the end of the frame.
class Simulator::Analytics final : public engine::AnalyticsSink {
public:
    explicit Analytics(Simulator& sim) : sim_(sim) {}

    void LevelStarted(int level, std::optional<engine::AnalyticsParameters> parameters) override {
        // Held until PollAfterFrame, which adds the level's file and reports a "level_started"
        // event of its own beside the analytics one. A second start in the same frame would
        // replace the first.
        sim_.levelStartedPending_ = level;
        Report("level_started", level, parameters);
    }
    void LevelCompleted(int level, std::optional<engine::AnalyticsParameters> parameters) override {
        Report("level_completed", level, parameters);
    }
    void LevelFailed(int level, std::optional<engine::AnalyticsParameters> parameters) override {
        Report("level_failed", level, parameters);
    }
    void Custom(const std::string& name, int level, std::optional<engine::AnalyticsParameters> parameters) override {
        Report(name, level, parameters);
    }

private:
    void Report(const std::string& name, int level, const std::optional<engine::AnalyticsParameters>& parameters) {
        // "parameters" stays null when the game passed none and becomes an object, perhaps an
        // empty one, when it passed a set.
        Json fields{{"name", name}, {"level", level}, {"parameters", nullptr}};
        if (parameters) {
            fields["parameters"] = Json::object();
            for (const auto& parameter : *parameters)
                std::visit([&](const auto& v) { fields["parameters"][parameter.first] = v; }, parameter.second);
        }
        sim_.Report("analytics", std::move(fields));
    }

    Simulator& sim_;
};

// The store opens in the initializer list, before the log sink is added. If it throws, the
// destructor does not run, so no sink holding this pointer may be registered by then.
Simulator::Simulator(const SimOptions& options, Emit emit)
    : emit_(std::move(emit)), dt_(options.dt), store_(OpenStore(options.save)), wallClock_(kWallClockStart) {
    // Added before the scene is built so that log lines from the build are reported too. A loading
    // line is filed under the level number in the store at that moment, or 1 if none is stored.
    logSink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        if (line.text.starts_with(kLoadingPrefix))
            fileOfLevel_[store_->GetInt(kLevelKey, 1)] = line.text.substr(kLoadingPrefix.size());
        Report("log", {{"severity", Severity(line.level)}, {"text", line.text}});
    });

    if (options.remoteConfig) {
        remote_ = std::make_unique<engine::JsonFileRemoteConfigSource>(options.remoteConfig->string());
    } else {
        remote_ = std::make_unique<engine::MemoryRemoteConfigSource>();
    }
    analytics_ = std::make_unique<Analytics>(*this);
    resources_ = std::make_unique<engine::Resources>(options.dataDir);
    // Written before the scene is built, so the game finds these values as if an earlier session
    // had saved them.
    if (options.level) store_->SetInt(kLevelKey, *options.level);
    if (options.lives) store_->SetInt(Game::Scripts::LifeSystem::LifeController::kLivesKey, *options.lives);
    if (options.coins) store_->SetFloat(Tallowin::Library::Wallet::WalletAPI::MONEY, *options.coins);

    scene_content::GameplaySceneOptions sceneOptions;
    if (options.levelFile) sceneOptions.levelFile = CheckedLevelFile(*options.levelFile);
    // The platform takes plain pointers to objects the simulator owns, so all of them have to
    // outlive the scene.
    scene_ = std::make_unique<engine::Scene>(engine::Platform{.store = store_.get(),
                                                              .remoteConfig = remote_.get(),
                                                              .analytics = analytics_.get(),
                                                              .audio = &audio_,
                                                              .haptics = &haptics_,
                                                              .resources = resources_.get(),
                                                              .wallClock = &wallClock_},
                                             options.seed);
    game_ = scene_content::BuildGameplayScene(*scene_, sceneOptions);
    // Needs the finished game_, whose parts it subscribes to.
    ObserveGame();
}

Simulator::~Simulator() {
    // The sink captures this and has to go first; otherwise a line logged while the scene is torn
    // down would still call Report.
    engine::Log::RemoveSink(logSink_);
    // This event is static and outlives the simulator, so its callback must be removed by hand.
    Game::Scripts::LifeSystem::LifeController::OnLivesChanged.Unsubscribe(livesToken_);
    // The scene goes while the store, the configuration and the other platform objects it points
    // to still exist.
    scene_.reset();
    // Static state outlives this object, so both APIs are cleared before remote_ and haptics_ are
    // destroyed.
    Tallowin::Library::Config::RemoteConfigAPI::SetSource(nullptr);
    TalloShared::Library::Haptics::HapticsAPI::SetDevice(nullptr);
}

// A file that cannot be used does not stop the run: it gives an error event and an empty result,
// and the scene is then built without a level file.
std::optional<std::filesystem::path> Simulator::CheckedLevelFile(const std::filesystem::path& file) {
    const std::string fallback = "; playing the progression's level files instead";
    namespace Config = Tallowin::Library::LevelBasedGameplay::Config;
    std::string error;
    const auto text = engine::ReadRegularFile(file, Config::LevelLimits::LargestFileBytes, error);
    if (!text) {
        Report("error", {{"text", fmt::format("level file {} cannot be used: {}{}", file.string(), error, fallback)}});
        return std::nullopt;
    }
    const auto record = Config::ParseLevelConfig(*text, file.string());
    // A usable level needs at least one column, one row and one bus.
    if (record.gridX <= 0 || record.gridY <= 0 || record.busConfigs.empty()) {
        Report("error", {{"text", fmt::format("level file {} holds no board with buses{}", file.string(), fallback)}});
        return std::nullopt;
    }
    return file;
}

void Simulator::ObserveGame() {
    // Subscribed before the coordinator starts, so this runs before the coordinator acts
    // on the tap and sees the board as the tap found it.
    game_.playerInputDetector->OnTapped.Subscribe([this](Slot& slot) {
        TapProbe probe{&slot, slot.CharacterInTop(), false, {}, 0};
        if (Character* character = slot.CharacterInTop()) {
            probe.couldMove = character->CanMove();
            probe.angryBefore = AngryCount(character);
            // The route is looked up for a passenger able to move only, and copied as grid
            // positions so that it no longer depends on the board once the walk changes it.
            if (probe.couldMove)
                for (const IGridObject* step : game_.level->FoundShortPath(slot)) probe.route.push_back(step->GridIndex());
        }
        probe_ = std::move(probe);
    });

    GameplayManager& manager = *game_.gameplayManager;
    // Tap clears this flag before its frame and reads it afterwards to tell a walk from a refused
    // tap.
    manager.OnCharMoved.Subscribe([this] { walkStarted_ = true; });
    manager.OnPassengerSeated.Subscribe([this](Character& character, Bus& bus) {
        Json fields = PassengerFields(character);
        fields["bus"] = BusIndex(bus);
        fields["reserved"] = character.isReserved;
        Report("seat", std::move(fields));
    });
    manager.OnPassengerParked.Subscribe([this](Character& character, SlotWaiting& slot) {
        Json fields = PassengerFields(character);
        fields["slot"] = slot.ID;
        Report("park", std::move(fields));
    });
    manager.OnLevelWon.Subscribe([this] {
        // A count rather than a flag, so that Until can tell a new win from one that happened
        // before it was called.
        ++wins_;
        Report("win", {{"level", store_->GetInt(kLevelKey, 1)}});
    });
    manager.OnLevelLost.Subscribe([this] {
        ++losses_;
        Report("lose", {{"level", store_->GetInt(kLevelKey, 1)}});
    });

    game_.busesManager->OnBusLeft.Subscribe(
        [this](Bus& bus) { Report("bus_leave", {{"bus", BusIndex(bus)}, {"colour", Colour(bus.ColorType())}}); });
    game_.busesManager->OnBusArrived.Subscribe(
        [this](Bus& bus) { Report("bus_arrive", {{"bus", BusIndex(bus)}, {"colour", Colour(bus.ColorType())}}); });
    game_.wallet->OnWalletUpdated.Subscribe(
        [this](float balance, const std::string&) { Report("wallet", {{"balance", Coins(balance)}}); });

    livesToken_ = Game::Scripts::LifeSystem::LifeController::OnLivesChanged.Subscribe(
        [this](int lives) { Report("lives", {{"lives", lives}}); });

    popups_ = {&game_.completedPopup->node(), &game_.failedPopup->node()};
    for (const engine::Ref<engine::Node>& popup :
         ObserveHostAndBoss(game_, [this](const char* event, Json fields) { Report(event, std::move(fields)); }))
        popups_.push_back(popup);
    // All start as hidden, so a popup already up at the first poll is reported as shown. The map
    // is keyed by node name: two popups of the same name would share one entry.
    for (const engine::Ref<engine::Node>& popup : popups_) popupShown_[popup->name()] = false;
    // Kept out of popups_ because PollAfterFrame asks this popup's IsOpen instead of whether its
    // node is active.
    popupShown_[game_.moreLivesPopup->node().name()] = false;
    shopEvents_ = std::make_unique<ShopEvents>(game_.shop.Get(),
                                               [this](const char* event, Json fields) { Report(event, std::move(fields)); });
    challenges_ = std::make_unique<ChallengesReport>(*scene_, game_.host.Get(),
                                                     [this](const char* event, Json fields) { Report(event, std::move(fields)); });
}

// One frame passes before the first script line, so the first command meets a scene that has
// ticked once.
void Simulator::Start() { Frame(); }

// 0 until the scene exists, which is the time given to events reported while it is being built.
double Simulator::Time() const { return scene_ ? scene_->clock().time() : 0.0; }

void Simulator::Report(const char* event, Json fields) {
    // Rounded to milliseconds: 1.23456 becomes 1.235. A field named "t" or "event" would replace
    // the value set here.
    Json line{{"t", std::round(Time() * 1000.0) / 1000.0}, {"event", event}};
    line.update(fields);
    emit_(line);
}

void Simulator::ReportError(int lineNumber, const std::string& text) {
    Report("error", {{"line", lineNumber}, {"text", text}});
}

void Simulator::Frame() {
    const double realTime = scene_->clock().realTime() + dt_;
    // Set before the tick, so the game reads the new time during the frame. It is computed from
    // the total, since adding rounded steps would drift: at 1/60 s a step rounds to 17 ms, and 60
    // of them make 1020 ms instead of 1000.
    wallClock_.Set(kWallClockStart + std::chrono::milliseconds(std::llround(realTime * 1000.0)));
    scene_->Tick(dt_);
    PollAfterFrame();
}

void Simulator::PollAfterFrame() {
    if (levelStartedPending_) {
        const int level = *levelStartedPending_;
        levelStartedPending_.reset();
        // The file is null if no loading line was logged for this level number.
        const auto file = fileOfLevel_.find(level);
        Report("level_started", {{"level", level}, {"file", file == fileOfLevel_.end() ? Json() : Json(file->second)}});
    }

    for (const engine::Ref<engine::Node>& popup : popups_) {
        if (!popup) continue;
        const bool shown = popup->activeInHierarchy();
        // A reference into the map, so the assignment below also updates what Interactive reads.
        bool& known = popupShown_[popup->name()];
        if (shown == known) continue;
        known = shown;
        Report("popup", {{"name", popup->name()}, {"state", shown ? "shown" : "hidden"}});
    }
    if (const auto* lives = game_.moreLivesPopup.Get()) {
        bool& known = popupShown_[lives->node().name()];
        if (lives->IsOpen() != known) {
            known = lives->IsOpen();
            Report("popup", {{"name", lives->node().name()}, {"state", known ? "shown" : "hidden"}});
        }
    }
    shopEvents_->PollAfterFrame();

    if (challenges_) challenges_->Poll();

    // A passenger joins a cell only in the moment it is made (the board's build, a tunnel)
    // and keeps the cell it was first seen on, so the cells wait until something new was made;
    // then only a cell whose passenger changed is looked at again.
    if (engine::Object::NewestInstanceId() == newestObjectSeen_) return;
    newestObjectSeen_ = engine::Object::NewestInstanceId();
    const auto& slots = game_.level->Slots();
    // The number of cells can change between levels; added ones start at 0, meaning no passenger
    // seen yet.
    occupantSeen_.resize(slots.size(), 0);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Character* passenger = slots[i] ? slots[i]->CharacterInTop() : nullptr;
        if (!passenger || occupantSeen_[i] == passenger->GetInstanceID()) continue;
        occupantSeen_[i] = passenger->GetInstanceID();
        Vector2Int cell = slots[i]->GridIndex();
        cell.y -= 1;  // the level file's row
        // emplace leaves an existing entry alone, so a passenger keeps the first cell it was seen
        // on. Grid position (2, 4) is kept as (2, 3).
        cellOfPassenger_.emplace(passenger->GetInstanceID(), cell);
    }
}

Json Simulator::PassengerFields(const Character& character) const {
    Json fields{{"passenger", character.GetInstanceID()}, {"colour", Colour(character.ColorType())}};
    // "cell" is left out for a passenger that was never seen on a board cell.
    if (const auto cell = cellOfPassenger_.find(character.GetInstanceID()); cell != cellOfPassenger_.end())
        fields["cell"] = Cell(cell->second);
    return fields;
}

// Finds the bus by address and gives its position in the manager's list, or -1 if it is not there.
int Simulator::BusIndex(const Bus& bus) const {
    const auto& buses = game_.busesManager->BusesInstantiated();
    for (std::size_t i = 0; i < buses.size(); ++i)
        if (buses[i].Get() == &bus) return static_cast<int>(i);
    return -1;
}

// The detector and the manager are asked directly, but popups and the shop are known as of the
// last poll, so the answer is meant for the time between frames.
bool Simulator::Interactive() const {
    if (!game_.playerInputDetector->IsInteractable()) return false;
    if (game_.gameplayManager->LevelFinished() || game_.gameplayManager->IsLevelReseting()) return false;
    for (const auto& [name, shown] : popupShown_)
        if (shown) return false;
    if (challenges_ && challenges_->AnyPopupShown()) return false;
    return !shopEvents_->IsOpen();
}

std::optional<engine::Vec2> Simulator::ScreenPointOfCell(int x, int y) const {
    const Level& level = *game_.level;
    engine::Vec3 world{0.0f};
    // Row y of the level file is row y + 1 of the grid: script cell (2, 3) is looked up as (2, 4).
    if (const Slot* slot = level.GetSlotByGridIndex({x, y + 1})) {
        // A finger presses the middle of the cell, whoever stands on it or is still coming
        // out of a tunnel onto it.
        world = slot->GetWorldPosition();
    } else if (const engine::Node* grid = level.GridParent()) {
        world = grid->position() + Level::CellLocalPosition(x, y);  // a wall or a tunnel
    }
    const engine::Vec3 screen = game_.mainCamera->WorldToScreenPoint(world);
    // A point at or behind the camera has no place on the screen; Tap reports it as ignored
    // without running a frame.
    if (screen.z <= 0.0f) return std::nullopt;
    return engine::Vec2(screen.x, screen.y);
}

void Simulator::Tap(int x, int y, int lineNumber) {
    const auto& record = game_.host->CurrentRecord();
    // On a board of 6 by 8, columns 0 to 5 and rows 0 to 7 are accepted.
    if (x < 0 || y < 0 || x >= record.gridX || y >= record.gridY) {
        ReportError(lineNumber, fmt::format("tap {} {}: the board of this level has columns 0 to {} and rows 0 to {}",
                                            x, y, record.gridX - 1, record.gridY - 1));
        return;
    }
    Json fields{{"cell", Json::array({x, y})}};
    const auto point = ScreenPointOfCell(x, y);
    if (!point) {
        fields["outcome"] = "ignored";
        Report("tap", std::move(fields));
        return;
    }

    // Cleared so that whatever is set after the frame comes from this tap and not from an earlier
    // one.
    probe_.reset();
    walkStarted_ = false;
    scene_->input().SetPointer(*point, true);
    Frame();

    // OnTapped did not fire during the frame, so no slot took the press.
    if (!probe_) {
        fields["outcome"] = "ignored";
    } else {
        const Vector2Int hit = probe_->slot ? probe_->slot->GridIndex() : Vector2Int{x, y + 1};
        // Reported only when another slot than the one asked for took the tap, again in the level
        // file's rows.
        if (hit.x != x || hit.y != y + 1) fields["hit"] = Json::array({hit.x, hit.y - 1});
        Character* character = probe_->character.Get();
        if (character) fields.update(PassengerFields(*character));
        // The first match wins: no passenger on the slot, then a walk begun in this frame, then a
        // higher Angry count, say from 2 to 3, which means blocked. With none of these it is
        // no_path.
        if (!probe_->character) {
            fields["outcome"] = "empty";
        } else if (walkStarted_) {
            fields["outcome"] = "walk";
            Json route = Json::array();
            for (const Vector2Int& step : probe_->route) route.push_back(Cell(step));
            fields["route"] = std::move(route);
        } else if (AngryCount(character) > probe_->angryBefore) {
            fields["outcome"] = "blocked";
        } else {
            fields["outcome"] = "no_path";
        }
    }
    // Comes after the frame, so events the tap caused at once stand before this line in the
    // output.
    Report("tap", std::move(fields));

    // The release gets a frame of its own, so the next press begins with the pointer up.
    scene_->input().SetPointerHeld(false);
    Frame();
}

void Simulator::Click(const std::string& name) {
    Json fields{{"name", name}};
    engine::Node* node = scene_->Find(name);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    engine::UIRect* rect = node ? node->GetComponent<engine::UIRect>() : nullptr;
    if (!button || !rect) {
        // The second search also takes in inactive nodes, which tells a hidden button from a name
        // that does not exist.
        fields["outcome"] = node ? "not_a_button" : scene_->Find(name, true) ? "hidden" : "not_found";
        Report("click", std::move(fields));
        return;
    }

    bool clicked = false;
    // A temporary listener shows whether the button really took the press. It captures a local by
    // reference, so it has to be removed before this method returns.
    const engine::EventToken token = button->onClick.Subscribe([&clicked] { clicked = true; });
    // Taken before the frame, because the click itself may unlock or select the item.
    const auto itemTap = shopEvents_->BeforeClick(*node);
    scene_->input().SetPointer(rect->ScreenRect().Center(), true);
    Frame();
    button->onClick.Unsubscribe(token);
    fields["outcome"] = clicked ? "clicked" : "ignored";
    Report("click", std::move(fields));
    // Follows the click line, and only a press that got through to an item button is judged.
    if (clicked && itemTap) shopEvents_->AfterClick(*itemTap);

    scene_->input().SetPointerHeld(false);
    Frame();
}

void Simulator::Wait(double seconds) {
    // At least one frame runs, however short the wait: at 0.1 s a frame, 0.01 s rounds to 0 and
    // becomes 1, while 1 s gives 10.
    const long frames = std::max(1L, std::lround(seconds / dt_));
    for (long i = 0; i < frames; ++i) Frame();
}

bool Simulator::Until(Goal goal, double maxSeconds) {
    // Only wins and losses after this point count; a level won before the call does not satisfy
    // "until win".
    const int wins = wins_;
    const int losses = losses_;
    auto reached = [&] {
        switch (goal) {
            case Goal::Win: return wins_ > wins;
            case Goal::Lose: return losses_ > losses;
            case Goal::Interactive: return Interactive();
        }
        return false;
    };
    // Checked before any frame, so "until interactive" on a board that already takes taps costs no
    // time.
    if (reached()) return true;
    // Part of a frame counts as a whole one: 2.5 becomes 3. The small subtraction stops rounding
    // noise from adding a frame, so 3.0000000004 stays 3.
    const auto frames = static_cast<long>(std::ceil(maxSeconds / dt_ - 1e-6));
    for (long i = 0; i < frames; ++i) {
        Frame();
        if (reached()) return true;
    }
    // A timeout is only an event; Run ignores the false returned here and the script goes on.
    Report("timeout", {{"until", GoalName(goal)}, {"seconds", maxSeconds}});
    return false;
}

std::vector<std::string> Simulator::ClickableButtons() const {
    std::vector<std::string> names;
    for (engine::Button* button : scene_->FindObjectsOfType<engine::Button>()) {
        const auto* rect = button->node().GetComponent<engine::UIRect>();
        // Asks the UI which button lies at the centre, the same point Click presses. A button
        // covered there by another is left out.
        if (rect && scene_->ui().ButtonAt(rect->ScreenRect().Center()) == button) names.push_back(button->node().name());
    }
    return names;
}

void Simulator::ReportEnd() {
    Report("end", {{"level", store_->GetInt(kLevelKey, 1)},
                   {"coins", Coins(game_.wallet->CurrentMoney())},
                   {"passengers", game_.level->Characters().size()}});
}

// NoCommand matches no branch, so a blank or comment line does nothing and lets no time pass.
void Simulator::Run(const Command& command, int lineNumber) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, TapCommand>) Tap(c.x, c.y, lineNumber);
            else if constexpr (std::is_same_v<T, ClickCommand>) Click(c.name);
            else if constexpr (std::is_same_v<T, WaitCommand>) Wait(c.seconds);
            else if constexpr (std::is_same_v<T, UntilCommand>) Until(c.goal, c.maxSeconds);
            else if constexpr (std::is_same_v<T, ButtonsCommand>) Report("buttons", {{"names", ClickableButtons()}});
        },
        command);
}

void Simulator::RunScript(std::istream& script) {
    int lineNumber = 0;
    for (std::string line; std::getline(script, line);) {
        // Blank and comment lines count too, so the numbers in error events match the script.
        ++lineNumber;
        const ParsedLine parsed = ParseLine(line);
        // A line that fails is reported and skipped, and the lines after it still run.
        if (!parsed.error.empty()) {
            ReportError(lineNumber, parsed.error);
            continue;
        }
        Run(parsed.command, lineNumber);
    }
    // Written once the input has ended, even when lines failed or waits timed out.
    ReportEnd();
}

}  // namespace kerbside_sim
