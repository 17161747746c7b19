#pragma once
// A notice across the lower part of the screen for what the player must know and cannot
// mend by playing: progress that cannot be saved, or a game with no level to play. It is
// hidden until something is shown, then stays; the game goes on beneath it.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/strings.hpp"
#include "engine/ui.hpp"

namespace engine {
class KeyValueStore;
}

namespace Tallowin::Library::LevelBasedGameplay {
class LevelBasedGameplayAPI;
}

namespace scene_content {

class NoticeView final : public engine::Component {
public:
    void Show(const engine::LocalText& text);
    // Shows "notice.save_failed" with the reason whenever a write to `store` fails for good.
    void WatchStore(engine::KeyValueStore& store);
    // Shows "notice.no_levels" when the progression finds no level it can play.
    void WatchProgression(Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI& progression);
    void OnDestroy() override;

    engine::Ref<engine::Label> label;

private:
    engine::KeyValueStore* store_ = nullptr;  // outlives the scene
    engine::EventToken storeToken_ = 0;
};

// The notice on a canvas of its own, above every other, hidden.
NoticeView& BuildNotice(engine::Scene& scene);

}  // namespace scene_content
