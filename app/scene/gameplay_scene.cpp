#include "app/scene/gameplay_scene.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/scene/board_templates.hpp"
#include "app/scene/boss_ui.hpp"
#include "app/scene/bus_templates.hpp"
#include "app/scene/colour_symbols.hpp"
#include "app/scene/explanation_cards_ui.hpp"
#include "app/scene/challenges_ui.hpp"
#include "app/scene/keyboard_play.hpp"
#include "app/scene/language.hpp"
#include "app/scene/level_host_ui.hpp"
#include "app/scene/lives_ui.hpp"
#include "app/scene/notice_ui.hpp"
#include "app/scene/passenger_templates.hpp"
#include "app/scene/progression_ui.hpp"
#include "app/scene/shop_ui.hpp"
#include "app/scene/street_placement.hpp"
#include "app/scene/tutorial_ui.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"
#include "app/scene/undo_ui.hpp"
#include "app/scene/waiting_slots.hpp"
#include "board/level_config.hpp"
#include "engine/key_value_store.hpp"
#include "engine/look.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/challenges/controller/challenges_level_flow.hpp"
#include "library/services/ads_api.hpp"
#include "library/services/haptics_api.hpp"
#include "library/services/money_hud_mediator.hpp"
#include "library/services/money_hud_view.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/settings_view.hpp"
#include "library/services/sound_api.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/tracking_api.hpp"
#include "play/change_sign_material.hpp"

namespace scene_content {

namespace {

namespace LBG = Tallowin::Library::LevelBasedGameplay;
namespace Sound = Tallowin::Library::Sound;
namespace Wallet = Tallowin::Library::Wallet;
using LevelConfig = LBG::Config::LevelConfig;

// The bus road runs along x beyond the exit row of a 10-row board (z = 7.15; deeper boards
// move the street back, see StreetPlacement): buses come in from the right, stop at the
// door in the middle and leave to the left. The waiting slots lie between the exits and
// the road.
constexpr float kWaitingRowZ = 8.5f;
constexpr float kRoadZ = 11.4f;
constexpr float kDoorZ = 10.35f;
// Buses wait to come in, and drive off to, points out of sight of the widest screen the
// game frames (21:9 in landscape), so no waiting bus shows at an edge; the street's
// placement moves them farther out for larger boards.
const engine::Vec3 kBusCreated{30.0f, 0.0f, kRoadZ};
// The queued bus stands clear of the door's right sign.
const engine::Vec3 kBusQueued{4.7f, 0.0f, kRoadZ};
const engine::Vec3 kBusAtDoor{0.0f, 0.0f, kRoadZ};
const engine::Vec3 kBusGone{-30.0f, 0.0f, kRoadZ};
const engine::Vec3 kDoor{0.0f, 0.0f, kDoorZ};
constexpr float kSignX = 2.6f;

// Over the tutorial's canvas (10), under the progression popups (20).
constexpr int kHUDSortingOrder = 15;
// The top bar: the coin counter on the left and the settings button on the right,
// kBarMargin in from the sides.
constexpr engine::Vec2 kSettingsButtonSize{120.0f, 120.0f};
constexpr engine::Vec2 kSwitchRowSize{500.0f, 110.0f};
constexpr engine::Vec2 kCaptionSize{250.0f, 70.0f};
constexpr float kCaptionLeft = 20.0f;
// Its track holds the knob and, beside it, the switch's state in words.
constexpr engine::Vec2 kToggleSize{170.0f, 72.0f};
constexpr engine::Color kPanelPlate{0.1f, 0.11f, 0.14f, 0.92f};
constexpr engine::Color kBarButton{0.18f, 0.2f, 0.25f, 1.0f};
const engine::Material kSignPost{"signPost", {0.55f, 0.56f, 0.6f, 1.0f}};
const engine::Material kSignFace{"signFace", {1.0f, 1.0f, 1.0f, 1.0f}};

// The one file the first level's tutorial is made for.
constexpr const char* kTutorialLevel = "Levels/1";

// A picture filling its parent.
engine::Node& Picture(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& sprite,
                      const engine::Color& colour) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Stretch(node);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return node;
}

std::vector<Sound::SoundEffect> SoundTable() {
    return {
        {Sound::SoundType::LevelComplete, engine::AudioClip{"level_complete"}},
        {Sound::SoundType::Move, engine::AudioClip{"move"}},
        {Sound::SoundType::BusLeave, engine::AudioClip{"bus_leave"}},
    };
}

engine::Node& Point(engine::Scene& scene, engine::Node& parent, const std::string& name, const engine::Vec3& position) {
    engine::Node& node = scene.CreateNode(name, &parent);
    node.SetPosition(position);
    return node;
}

// A post with a face whose second material shows the colour of the bus at the door.
void BuildSign(engine::Scene& scene, engine::Node& parent, const std::string& name, float x) {
    engine::Node& sign = Point(scene, parent, name, {x, 0.0f, kDoorZ});
    engine::Node& post = scene.CreateNode("post", &sign);
    post.SetLocalPosition({0.0f, 0.6f, 0.0f});
    post.SetLocalScale({0.12f, 1.2f, 0.12f});
    post.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder, std::vector<engine::Material>{kSignPost});
    engine::Node& face = scene.CreateNode("face", &sign);
    face.SetLocalPosition({0.0f, 1.35f, 0.0f});
    face.SetLocalScale({0.7f, 0.45f, 0.08f});
    auto& renderer = face.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube,
                                                             std::vector<engine::Material>{kSignFace, kSignFace});
    ChangeSignMaterial& signMaterial = sign.AddComponent<ChangeSignMaterial>();
    signMaterial.meshRenderer = &renderer;
    // On the face's front, the symbol of the colour the sign shows.
    AddColourSymbol(scene, sign, {0.0f, 1.35f, -0.05f}, {0.0f, 0.0f, 0.0f}, 0.36f, ColorEnum::None).sign = &signMaterial;
}

BusesManager& BuildBusLine(engine::Scene& scene) {
    engine::Node& line = scene.CreateNode("BusLine");
    BusesManager& buses = line.AddComponent<BusesManager>();
    buses.instantiatePosition = &Point(scene, line, "BusInstantiatePoint", kBusCreated);
    buses.queuePosition = &Point(scene, line, "BusQueuePoint", kBusQueued);
    buses.gamePosition = &Point(scene, line, "BusGamePoint", kBusAtDoor);
    buses.exitPosition = &Point(scene, line, "BusExitPoint", kBusGone);
    buses.entryDoorsPosition = &Point(scene, line, "BusEntryDoors", kDoor);
    buses.materialsBus = MakeSignMaterials();
    buses.materialNoBus = kSignFace;
    BuildSign(scene, line, "Sign_Left", -kSignX);
    BuildSign(scene, line, "Sign_Right", kSignX);
    return buses;
}

// The coin counter at the top left; returns its icon, where the coin flight lands.
engine::Node& BuildCoinCounter(engine::Scene& scene, engine::Node& canvas) {
    engine::Node& counter = scene.CreateNode("CoinCounter", &canvas);
    Place(counter, {0.0f, 1.0f}, {kBarMargin + kCoinCounterSize.x * 0.5f, -kTopBarCentreFromTop}, kCoinCounterSize);
    engine::Image& plate = counter.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = palette::kBarPlate;
    engine::Node& icon = scene.CreateNode("CoinIcon", &counter);
    Place(icon, {0.0f, 0.5f}, {55.0f, 0.0f}, {86.0f, 86.0f});
    icon.AddComponent<engine::Image>().sprite = "coin";
    engine::Label& label = Text(scene, counter, "CoinAmount", "0", {0.0f, 0.5f}, {200.0f, 0.0f}, {170.0f, 90.0f}, 60.0f);

    auto& view = counter.AddComponent<Wallet::MoneyHUDView>();
    view.Amount = &label;
    counter.AddComponent<Wallet::MoneyHUDMediator>().View = &view;
    return icon;
}

// A row of the opened settings panel: the whole row is the switch button; its caption
// sits on the left and its toggle on the right, with an on face (a green track, the knob
// on the right) and an off face (a grey track, the knob on the left).
engine::Button& BuildSwitch(engine::Scene& scene, engine::Node& panel, const std::string& name, float y,
                            const std::string& onName, const std::string& offName, const std::string& caption,
                            engine::Ref<engine::Node>& onFace, engine::Ref<engine::Node>& offFace) {
    engine::Node& node = scene.CreateNode(name, &panel);
    Place(node, {0.5f, 1.0f}, {0.0f, y}, kSwitchRowSize);
    engine::Image& row = node.AddComponent<engine::Image>();
    row.sprite = "switch";
    row.color = {1.0f, 1.0f, 1.0f, 0.08f};
    engine::Button& button = node.AddComponent<engine::Button>();
    Text(scene, node, "Caption", "", {0.0f, 0.5f}, {kCaptionLeft + kCaptionSize.x * 0.5f, 0.0f}, kCaptionSize, 44.0f)
        .SetText(engine::LocalText{caption, {}});

    engine::Node& toggle = scene.CreateNode("Toggle", &node);
    Place(toggle, {1.0f, 0.5f}, {-20.0f - kToggleSize.x * 0.5f, 0.0f}, kToggleSize);
    const auto face = [&](const std::string& faceName, const engine::Color& track, float knobSide,
                          const char* markKey) -> engine::Node& {
        engine::Node& faceNode = Picture(scene, toggle, faceName, "switch_track", track);
        engine::Node& knob = scene.CreateNode("Knob", &faceNode);
        const float knobSize = kToggleSize.y - 12.0f;
        Place(knob, {0.5f, 0.5f}, {knobSide * (kToggleSize.x - kToggleSize.y) * 0.5f, 0.0f}, {knobSize, knobSize});
        knob.AddComponent<engine::Image>().sprite = "knob_circle";
        Text(scene, faceNode, "State", "", {0.5f, 0.5f}, {-knobSide * kToggleSize.y * 0.45f, 0.0f},
             {kToggleSize.x - kToggleSize.y, kToggleSize.y}, 44.0f)
            .SetText(engine::LocalText{markKey, {}});
        return faceNode;
    };
    // Dark enough for the small white state words, thin strokes and all, at 4.5 : 1 or more.
    onFace = &face(onName, {0.1f, 0.4f, 0.15f, 1.0f}, 1.0f, "settings.on");
    offFace = &face(offName, {0.36f, 0.37f, 0.41f, 1.0f}, -1.0f, "settings.off");
    return button;
}

// The panel's language row: its caption on the left, the shown language's own name on the
// right; a tap shows the next language.
engine::Button& BuildLanguageRow(engine::Scene& scene, engine::Node& panel, float y, engine::KeyValueStore& store) {
    engine::Node& node = scene.CreateNode("LanguageButton", &panel);
    Place(node, {0.5f, 1.0f}, {0.0f, y}, kSwitchRowSize);
    engine::Image& row = node.AddComponent<engine::Image>();
    row.sprite = "switch";
    row.color = {1.0f, 1.0f, 1.0f, 0.08f};
    engine::Button& button = node.AddComponent<engine::Button>();
    Text(scene, node, "Caption", "", {0.0f, 0.5f}, {kCaptionLeft + kCaptionSize.x * 0.5f, 0.0f}, kCaptionSize, 44.0f)
        .SetText(engine::LocalText{"settings.language", {}});
    const engine::Vec2 nameSize{kSwitchRowSize.x - kCaptionSize.x - 2.0f * kCaptionLeft, kCaptionSize.y};
    Text(scene, node, "LanguageName", "", {1.0f, 0.5f}, {-kCaptionLeft - nameSize.x * 0.5f, 0.0f}, nameSize, 44.0f)
        .SetText(engine::LocalText{"language.name", {}});
    auto& setting = node.AddComponent<LanguageSetting>(store);
    button.onClick.Subscribe([settingRef = engine::Ref<LanguageSetting>(&setting)] {
        if (settingRef) settingRef->HandleLanguageTapped();
    });
    return button;
}

// The settings panel at the top right: "SettingsButton" opens and closes it; opened, it
// shows "MusicButton" and "HapticsButton" under the button. The button is round: its gear
// face shows while the panel is closed and covers the close face under it.
Sound::SettingsMediator& BuildSettingsPanel(engine::Scene& scene, engine::Node& canvas, engine::KeyValueStore& store,
                                            engine::AudioOutput& audio) {
    const engine::Vec2 panelSize{kSwitchRowSize.x + 40.0f, 4.0f * kSwitchRowSize.y + 60.0f};
    const engine::Vec2 holderSize{panelSize.x, kSettingsButtonSize.y + 10.0f + panelSize.y};
    const float buttonTop = kTopBarCentreFromTop - kSettingsButtonSize.y * 0.5f;
    engine::Node& holder = scene.CreateNode("SettingsPanel", &canvas);
    Place(holder, {1.0f, 1.0f}, {-kBarMargin - holderSize.x * 0.5f, -buttonTop - holderSize.y * 0.5f}, holderSize);
    auto& view = holder.AddComponent<Sound::SettingsView>();
    view.holder = &holder;

    engine::Node& buttonNode = scene.CreateNode("SettingsButton", &holder);
    Place(buttonNode, {1.0f, 1.0f}, {-kSettingsButtonSize.x * 0.5f, -kSettingsButtonSize.y * 0.5f}, kSettingsButtonSize);
    engine::Image& close = buttonNode.AddComponent<engine::Image>();
    close.sprite = "close";
    close.color = kBarButton;
    engine::Button& settingsButton = buttonNode.AddComponent<engine::Button>();
    view.holderSettingsClosed = &Picture(scene, buttonNode, "SettingsClosed", "settings", kBarButton);

    engine::Node& opened = scene.CreateNode("SettingsOpened", &holder);
    Place(opened, {0.5f, 0.0f}, {0.0f, panelSize.y * 0.5f}, panelSize);
    engine::Image& panel = opened.AddComponent<engine::Image>();
    panel.sprite = "plate";
    panel.color = kPanelPlate;
    view.holderSettingsOpened = &opened;
    const float firstRow = -30.0f - kSwitchRowSize.y * 0.5f;
    engine::Button& music = BuildSwitch(scene, opened, "MusicButton", firstRow, "MusicOn", "MusicOff", "settings.sound",
                                        view.musicEnabled, view.musicDisabled);
    engine::Button& haptics = BuildSwitch(scene, opened, "HapticsButton", firstRow - kSwitchRowSize.y, "HapticsOn",
                                          "HapticsOff", "settings.haptics", view.hapticsEnabled, view.hapticsDisabled);
    BuildLanguageRow(scene, opened, firstRow - 2.0f * kSwitchRowSize.y, store);
    // The colour symbols' switch keeps its own setting.
    auto& symbols = holder.AddComponent<ColourSymbolsSetting>(store);
    engine::Button& symbolsButton =
        BuildSwitch(scene, opened, "SymbolsButton", firstRow - 3.0f * kSwitchRowSize.y, "SymbolsOn", "SymbolsOff",
                    "settings.symbols", symbols.symbolsEnabled, symbols.symbolsDisabled);
    symbolsButton.onClick.Subscribe([symbolsRef = engine::Ref<ColourSymbolsSetting>(&symbols)] {
        if (symbolsRef) symbolsRef->SymbolsTapped();
    });
    opened.SetActive(false);

    engine::Ref<Sound::SettingsView> viewRef(&view);
    settingsButton.onClick.Subscribe([viewRef] {
        if (viewRef) viewRef->HandleSettingTapped();
    });
    music.onClick.Subscribe([viewRef] {
        if (viewRef) viewRef->HandleMusicTapped();
    });
    haptics.onClick.Subscribe([viewRef] {
        if (viewRef) viewRef->HandleHapticTapped();
    });
    return holder.AddComponent<Sound::SettingsMediator>(view, store, audio);
}

// The level the first level's tutorial is made for: the override file when one is
// played, else the first level file.
LevelConfig TutorialLevel(const engine::Resources& resources, const GameplaySceneOptions& options) {
    if (!options.levelFile) {
        const auto text = resources.LoadText(kTutorialLevel);
        return text && !text->empty() ? LBG::Config::ParseLevelConfig(*text, std::string(kTutorialLevel) + ".json")
                                      : LevelConfig{};
    }
    std::ifstream in(*options.levelFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.empty() ? LevelConfig{} : LBG::Config::ParseLevelConfig(text, options.levelFile->string());
}

// Where the board will stand each passenger of the level's plain cells, in reading order
// (top row first, left to right): one tutorial step each.
std::vector<engine::Vec3> TutorialSteps(const LevelConfig& record, const Level& level) {
    const engine::Vec3 grid = Level::GridPosition(level.InitialGridParentPosition(), record.gridX, record.gridY);
    std::vector<engine::Vec3> steps;
    for (int y = 0; y < record.gridY; ++y) {
        for (int x = 0; x < record.gridX; ++x) {
            const auto* cell = record.GetCellConfig(x, y);
            if (!cell || cell->isDisabled || !cell->SinglePassenger()) continue;
            steps.push_back(grid + Level::CellLocalPosition(x, y) + Level::CharacterOffsetOnCell());
        }
    }
    return steps;
}

}  // namespace

GameplayScene BuildGameplayScene(engine::Scene& scene, const GameplaySceneOptions& options) {
    const engine::Platform& platform = scene.platform();
    if (!platform.store || !platform.audio || !platform.analytics || !platform.resources) {
        throw std::invalid_argument(
            "The gameplay scene needs a platform with a store, an audio output, an analytics sink and resources");
    }
    Tallowin::Library::Config::RemoteConfigAPI::SetSource(platform.remoteConfig);
    TalloShared::Library::Haptics::HapticsAPI::SetDevice(platform.haptics);
    scene.SetStrings(LoadStrings(*platform.resources));
    scene.SetLanguage(ChooseLanguage(*platform.store, options.systemLanguage));

    const ProgressionUI progressionUI = BuildProgressionUI(scene);

    // Services register as they are added, all before the first frame starts anything.
    engine::Node& services = scene.CreateNode("Services");
    services.AddComponent<Tallowin::Library::Storage::StorageAPI>(*platform.store);
    auto& wallet = services.AddComponent<Wallet::WalletAPI>();
    services.AddComponent<Sound::SoundAPI>(*platform.audio, *platform.store, SoundTable());
    services.AddComponent<Tallowin::Library::Tracking::TrackingAPI>(*platform.analytics);
    auto& ads = services.AddComponent<Tallowin::Library::Ads::AdsAPI>();
    LBG::LevelBasedGameplayAPI& progression = AddProgressionServices(services, progressionUI, ads);
    if (options.levelFile) progression.OverrideLevelFile(*options.levelFile);

    engine::Camera& camera = BuildMainCamera(scene, nullptr);
    BusesManager& buses = BuildBusLine(scene);
    const std::vector<CharacterPrefab> passengerTemplates = MakePassengerTemplates();
    // The colour picker, the last service, registers here.
    const BoardScene board = BuildBoard(scene, nullptr, passengerTemplates, MakeBusTemplates(), buses);

    engine::Node& waitingRow = scene.CreateNode("WaitingSlots");
    waitingRow.SetPosition({0.0f, 0.0f, kWaitingRowZ});
    SlotsManager& slots = BuildWaitingSlots(scene, waitingRow);

    engine::Node& hud = scene.CreateNode("HUDCanvas");
    hud.AddComponent<engine::Canvas>().sortingOrder = kHUDSortingOrder;
    hud.AddComponent<engine::UIRect>();
    progressionUI.coinCollect.to = &BuildCoinCounter(scene, hud);
    Sound::SettingsMediator& settings = BuildSettingsPanel(scene, hud, *platform.store, *platform.audio);
    const UndoControl undo = BuildUndoControl(scene, hud, passengerTemplates);
    const LivesUI lives = BuildLivesUI(scene, hud, ads);
    engine::Node* floor = scene.Find("Floor");
    const ShopUI shop = BuildShop(scene, services, floor ? floor->GetComponent<engine::MeshRenderer>() : nullptr);
    engine::Button& shopButton = BuildShopButton(scene, hud, shop);

    BuildEventSystem(scene, nullptr);
    NoticeView& notice = BuildNotice(scene);
    notice.WatchStore(*platform.store);
    notice.WatchProgression(progression);

    engine::Node& managerNode = scene.CreateNode("GameplayManager");
    GameplayManager& manager = managerNode.AddComponent<GameplayManager>();
    manager.busesManager = &buses;
    manager.slotsManager = &slots;
    manager.level = &board.level;
    manager.playerInputDetector = &board.playerInputDetector;
    manager.undoManager = &undo.manager;
    undo.manager.level = &board.level;
    BuildExplanationCards(scene, manager, board.level, slots);
    Game::Scripts::Gameplay::LevelHost& host = AddLevelHost(scene, manager, hud);
    manager.levelFlow = Tallowin::Library::DI::ServiceRef<ILevelFlow>(&managerNode.AddComponent<StreetPlacement>(
        host, std::vector<engine::Node*>{&buses.node(), &waitingRow, scene.Find("Sky")}, *buses.instantiatePosition,
        *buses.exitPosition));
    lives.mediator.ConnectTo(manager, host);
    lives.mediator.progression = &progression;
    auto& boss = BuildBossUI(scene, hud, host, {.settings = &settings.node(), .shop = &shopButton.node(),
                                                         .restart = &lives.restartButton.node()});
    auto& challenges = BuildChallengesUI(scene, hud);
    challenges.CoinCollect = &progressionUI.coinCollect;
    challenges.node().AddComponent<Game::Scripts::Challenges::Controller::ChallengesLevelFlow>().Connect(
        challenges, host, progression);

    TutorialController* tutorial = nullptr;
    const std::vector<engine::Vec3> steps = TutorialSteps(TutorialLevel(*platform.resources, options), board.level);
    if (!steps.empty()) {
        const TutorialOverlay overlay = BuildTutorialOverlay(scene, camera, steps);
        overlay.controller.SetCharMovedSource(manager, &GameplayManager::OnCharMoved);
        overlay.controller.level = &board.level;
        manager.tutorialController = &overlay.root;
        tutorial = &overlay.controller;
    }

    GameplayScene game{&manager, &board.level, &buses, &slots, &board.playerInputDetector, &camera, &progression,
                       &wallet,   &progressionUI.completedPopup, &progressionUI.failedPopup,  &undo.manager,
                       &settings, tutorial,     &host,  &shop.controller, &boss, {}, {},
                       &lives.controller, &lives.popup, &lives.mediator};
    AddPauseAndKeyboard(scene, game);
    return game;
}

}  // namespace scene_content
