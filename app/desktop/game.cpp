#include "app/desktop/game.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "app/desktop/device_files.hpp"
#include "app/desktop/font_locator.hpp"
#include "app/desktop/frame_benchmark.hpp"
#include "app/desktop/pointer_input.hpp"
#include "app/desktop/renderer.hpp"
#include "app/desktop/screenshot.hpp"
#include "app/desktop/sdl_audio_output.hpp"
#include "app/desktop/sdl_haptics_device.hpp"
#include "app/desktop/text_cache.hpp"
#include "app/desktop/window.hpp"
#include "app/desktop/window_placement.hpp"
#include "app/scene/content_folder.hpp"
#include "app/scene/pause_menu.hpp"
#include "app/scene/gameplay_scene.hpp"
#include "engine/wall_clock.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"

namespace desktop {

namespace {

constexpr float kLongestFrame = 0.1f;     // seconds; a longer pause is ticked as this
// Where the swap does not wait for the display (a virtual one, or vsync refused), the
// game still presents no faster than a display would; and a board on which nothing has
// moved and nobody has touched anything for a second only plays its idle animations,
// which read well enough at a quarter of that rate.
constexpr double kShortestFrame = 1.0 / 60.0;
constexpr double kShortestIdleFrame = 1.0 / 15.0;
constexpr double kIdleAfter = 1.0;  // seconds
const std::string kTitle = std::string("Kerbside ") + KERBSIDE_VERSION;

struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ALSA writes its own complaints to stderr when a machine has no sound card; the game says
// that once in its own words.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL and SDL_ttf for the life of the game.
class SdlSession {
public:
    explicit SdlSession(bool headless) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw NoDisplay(std::string("cannot start SDL's video: ") + SDL_GetError());
        // Without a display SDL may fall back to a window nobody sees; only a headless run
        // (frames or a screenshot asked for) may go on with one, or one asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool invisible = driver == "offscreen" || driver == "dummy";
        if (invisible && !headless && !std::getenv("SDL_VIDEODRIVER")) {
            SDL_Quit();
            throw NoDisplay("no display");
        }
        engine::Log::Info(fmt::format("Video driver: {}", driver));
        snd_lib_error_set_handler(&QuietAlsa);
        if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    ~SdlSession() {
        TTF_Quit();
        // SDL's ALSA back end watches for new sound devices on a thread that looks again
        // every tenth of a second, and shutting audio down waits for it: quitting would
        // hang for that long. The audio device is closed by now; the watcher ends with
        // the process (main ends it without the libraries' teardown), and SDL's events
        // stay up for it meanwhile, as it may still post one.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        else SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Events a game does not record anywhere.
class NoAnalytics final : public engine::AnalyticsSink {
public:
    void LevelStarted(int, std::optional<engine::AnalyticsParameters>) override {}
    void LevelCompleted(int, std::optional<engine::AnalyticsParameters>) override {}
    void LevelFailed(int, std::optional<engine::AnalyticsParameters>) override {}
    void Custom(const std::string&, int, std::optional<engine::AnalyticsParameters>) override {}
};

std::unique_ptr<TextCache> OpenFont(const FontSearch& search) {
    if (!search.path) {
        engine::Log::Error(fmt::format("No font: {}; labels are not drawn", search.source));
        return std::make_unique<TextCache>(std::string());
    }
    engine::Log::Info(fmt::format("Labels use the font {} (from {})", *search.path, search.source));
    return std::make_unique<TextCache>(*search.path);
}

std::unique_ptr<engine::RemoteConfigSource> OpenRemoteConfig(const Options& options) {
    if (options.remoteConfig) return std::make_unique<engine::JsonFileRemoteConfigSource>(*options.remoteConfig);
    return std::make_unique<engine::MemoryRemoteConfigSource>();
}

// The language of the system's locale; one without texts of its own is said once.
std::string SystemLanguage() {
    std::string unknown;
    std::string language = engine::LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                      std::getenv("LANG"), &unknown);
    if (!unknown.empty())
        engine::Log::Warning(fmt::format("The game has no texts in the language of \"{}\"; showing English", unknown));
    return language;
}

void WriteScreenshot(const std::string& path, PixelSize size) {
    std::string error;
    if (WriteImageFile(path, ReadFrame(size.width, size.height), error))
        engine::Log::Info(fmt::format("Screenshot written to {}", path));
    else
        engine::Log::Error(fmt::format("Screenshot \"{}\" not written: {}", path, error));
}

int Run(const Options& options, const std::filesystem::path& content, engine::KeyValueStore& store,
        engine::AnalyticsSink& analytics) {
    const engine::Resources resources(content);
    const std::unique_ptr<engine::RemoteConfigSource> remoteConfig = OpenRemoteConfig(options);

    // Fontconfig reads its whole configuration to find the font: that runs while SDL
    // starts and opens the window.
    std::future<FontSearch> fontSearch =
        std::async(std::launch::async, FindFontFile, std::getenv(kFontOverrideVariable));
    SdlSession sdl(options.Headless());
    Window window(kTitle.c_str(), ChoosePlacement(options, store, Window::UsableArea()), options.antialias);
    std::unique_ptr<TextCache> text = OpenFont(fontSearch.get());
    Renderer renderer(*text);
    SdlAudioOutput audio;
    SdlHapticsDevice haptics;
    const engine::SystemWallClock wallClock;

    engine::Scene scene(engine::Platform{.store = &store,
                                         .remoteConfig = remoteConfig.get(),
                                         .analytics = &analytics,
                                         .audio = &audio,
                                         .haptics = &haptics,
                                         .resources = &resources,
                                         .wallClock = &wallClock},
                        std::random_device{}());
    PixelSize drawable = window.DrawableSize();
    scene.SetScreenSize({static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
    scene_content::GameplaySceneOptions sceneOptions;
    sceneOptions.systemLanguage = SystemLanguage();
    const scene_content::GameplayScene game = scene_content::BuildGameplayScene(scene, sceneOptions);
    bool quit = false;
    game.pauseMenu->OnQuitRequested.Subscribe([&quit] { quit = true; });

    PointerInput pointer;
    std::optional<FrameBenchmark> benchmark;
    if (options.benchmarkFrames) benchmark.emplace(*options.benchmarkFrames);
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 presented = last;
    Uint64 busy = last;  // the last frame something moved or the player did something
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto secondsSince = [ticksPerSecond](Uint64 then) {
        return static_cast<double>(SDL_GetPerformanceCounter() - then) / ticksPerSecond;
    };
    for (long frame = 1; !quit; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            busy = SDL_GetPerformanceCounter();
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                window.SetFullscreen(!window.IsFullscreen());
                StorePlacement(store, window.Placement());
            }
            window.HandleEvent(event);
            haptics.HandleEvent(event);
            pointer.Handle(event, scene.input(), window.WindowSize(), drawable);
        }
        if (options.frames && frame >= *options.frames) quit = true;

        const PixelSize now = window.DrawableSize();
        if (now.width != drawable.width || now.height != drawable.height) {
            drawable = now;
            scene.SetScreenSize({static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
        }

        double elapsed = secondsSince(last);
        const double shortest = secondsSince(busy) < kIdleAfter ? kShortestFrame : kShortestIdleFrame;
        // The first frame waits for nothing: the cap's clock starts with the loop. An idle
        // board's long wait ends as soon as the player does anything, quitting included.
        if (!benchmark && frame > 1 && elapsed < shortest) {
            const auto wait = static_cast<Uint32>((shortest - elapsed) * 1000.0);
            if (shortest == kShortestIdleFrame) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
            else SDL_Delay(wait);
            elapsed = secondsSince(last);
        }
        last = SDL_GetPerformanceCounter();
        bool tapped = false;
        if (benchmark) {
            const auto tap = benchmark->TapPoint(frame, game);
            scene.input().SetPointer(tap.value_or(scene.input().PointerPosition()), tap.has_value());
            tapped = tap.has_value();
        }
        const Uint64 logicStart = SDL_GetPerformanceCounter();
        const std::uint64_t movedBefore = engine::Node::TransformEpoch();
        scene.Tick(std::min(static_cast<float>(elapsed), kLongestFrame));
        const double logicSeconds = secondsSince(logicStart);
        if (engine::Node::TransformEpoch() != movedBefore) busy = logicStart;

        renderer.Draw(scene, drawable.width, drawable.height);
        if (quit && options.screenshot) WriteScreenshot(*options.screenshot, drawable);
        const Uint64 swapStart = SDL_GetPerformanceCounter();
        window.Swap();
        const double presentSeconds = secondsSince(swapStart);
        if (frame == 1 && !quit) {  // a run of one frame never plays a sound nor rumbles
            audio.Open();
            haptics.Open();
        }
        if (benchmark) {
            benchmark->AddFrame({secondsSince(presented), logicSeconds, presentSeconds, tapped});
            if (benchmark->Done()) quit = true;
        }
        presented = SDL_GetPerformanceCounter();
    }
    if (benchmark) fmt::print("{}\n", benchmark->Report());
    StorePlacement(store, window.Placement());
    return EXIT_SUCCESS;
}

int RunReporting(const Options& options, const std::filesystem::path& content, engine::KeyValueStore& store,
                 engine::AnalyticsSink& analytics) {
    try {
        return Run(options, content, store, analytics);
    } catch (const NoDisplay& error) {
        fmt::print(stderr,
                   "kerbside: {}: no window can be shown here. Start it in a desktop session (DISPLAY or "
                   "WAYLAND_DISPLAY set), or use --frames N or --screenshot FILE for a run without one.\n",
                   error.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "kerbside: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace

int RunGame(const Options& options, const char* argv0) {
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::optional<std::filesystem::path> given =
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt;
    const scene_content::ContentSearch content =
        scene_content::FindContent(given, scene_content::RunningExecutable(argv0), KERBSIDE_CONTENT_DIR);
    if (!content.folder) {
        fmt::print(stderr, "kerbside: {}\n", content.error);
        return EXIT_FAILURE;
    }
    engine::Log::Info(fmt::format("Content from {}", content.folder->string()));

    if (options.benchmarkFrames) {
        // A benchmark plays its level in a save of its own and leaves the player's alone.
        engine::MemoryKeyValueStore store;
        store.SetInt("LEVEL", options.benchmarkLevel);
        NoAnalytics analytics;
        return RunReporting(options, *content.folder, store, analytics);
    }

    const char* const xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* const home = std::getenv("HOME");
    const DevicePaths paths = ResolveDevicePaths(options.save, xdgDataHome, home);
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    try {
        store = OpenSaveStore(paths.save);
    } catch (const engine::StoreOpenError& error) {
        fmt::print(stderr, "kerbside: {}\nThe save file is left as it is; fix or move it and start again.\n", error.what());
        return EXIT_FAILURE;
    }
    std::unique_ptr<engine::AnalyticsSink> analytics;
    if (options.noAnalytics) analytics = std::make_unique<NoAnalytics>();
    else analytics = std::make_unique<engine::JsonLinesAnalyticsSink>(paths.analytics.string());
    return RunReporting(options, *content.folder, *store, *analytics);
}

}  // namespace desktop
