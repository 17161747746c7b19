#pragma once
// The device services a scene runs on. The desktop game passes real ones; tests pass
// memory stores and recorders. Any of them may be null where a scene does not need it.
namespace engine {

class KeyValueStore;
class RemoteConfigSource;
class AnalyticsSink;
class AudioOutput;
class HapticsDevice;
class Resources;
class WallClock;

struct Platform {
    KeyValueStore* store = nullptr;
    RemoteConfigSource* remoteConfig = nullptr;
    AnalyticsSink* analytics = nullptr;
    AudioOutput* audio = nullptr;
    HapticsDevice* haptics = nullptr;
    const Resources* resources = nullptr;
    const WallClock* wallClock = nullptr;  // UTC, for timers that run while the game is closed
};

}  // namespace engine
