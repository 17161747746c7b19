// Stored values read at start: any value of any type under every key the game keeps,
// then the real scene starts on that store and plays a few taps. Each key takes from
// the input a type byte (0 absent, 1 int, 2 float, 3 text) and its value (four bytes,
// or a length byte and that many bytes of text).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/scene/gameplay_scene.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/haptics.hpp"
#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/wall_clock.hpp"
#include "engine/scene.hpp"
#include "fuzz_support.hpp"
#include "library/services/haptics_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"

namespace {

const char* const kKeys[] = {"LEVEL",          "TL_MONEY",          "SETTINGS_MUSIC",
                             "SETTINGS_HAPTICS", "muted",           "Undo_First_Time",
                             "CHALLENGE_LEVELS", "BossNextLevelToShow", "BossLevel",
                             "BossLevelProgress", "Lives",          "SHOP_SELECTED_SKIN",
                             "SHOP_SELECTED_ACCESORIES", "SHOP_SELECTED_BACKGROUND", "LANGUAGE"};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T Value() {
        T value{};
        std::uint8_t bytes[sizeof(T)] = {};
        for (auto& b : bytes) b = Byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::string Text() {
        std::string text(Byte(), '\0');
        for (char& c : text) c = static_cast<char>(Byte());
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kerbside_fuzz::QuietLog();
    Input input(data, size);
    engine::MemoryKeyValueStore store;
    for (const char* key : kKeys) {
        switch (input.Byte() % 4) {
            case 1: store.SetInt(key, input.Value<std::int32_t>()); break;
            case 2: store.SetFloat(key, input.Value<float>()); break;
            case 3: store.SetString(key, input.Text()); break;
            default: break;
        }
    }

    Tallowin::Library::DI::ServiceLocator::ResetForTests();
    Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    engine::MemoryRemoteConfigSource remote;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    engine::RecordingHapticsDevice haptics;
    const engine::Resources resources(kerbside_fuzz::ContentFolder());
    const engine::ManualWallClock wallClock;
    {
        engine::Scene scene(engine::Platform{.store = &store,
                                             .remoteConfig = &remote,
                                             .analytics = &analytics,
                                             .audio = &audio,
                                             .haptics = &haptics,
                                             .resources = &resources,
                                             .wallClock = &wallClock},
                            1);
        scene_content::BuildGameplayScene(scene);
        for (int frame = 0; frame < 90; ++frame) scene.Tick(1.0f / 30.0f);
        // A press in the middle of the screen and one at the top bar, then the game runs on.
        for (const engine::Vec2 point : {engine::Vec2(540.0f, 960.0f), engine::Vec2(540.0f, 120.0f)}) {
            scene.input().SetPointer(point, true);
            scene.Tick(1.0f / 30.0f);
            scene.input().SetPointerHeld(false);
            for (int frame = 0; frame < 30; ++frame) scene.Tick(1.0f / 30.0f);
        }
    }
    Tallowin::Library::Config::RemoteConfigAPI::SetSource(nullptr);
    TalloShared::Library::Haptics::HapticsAPI::SetDevice(nullptr);
    Tallowin::Library::DI::ServiceLocator::ResetForTests();
    Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    return 0;
}
