// The interface after a live change of the screen's size stands exactly as in a game
// started at that size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/gameplay_scene.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/key_value_store.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "support/shipped_strings.hpp"

namespace {

namespace DI = Tallowin::Library::DI;

class ScreenWorld {
public:
    // The service locator outlives a single test, so it is emptied before the scene is built and
    // again in the destructor. The size is set before the build, and one frame runs before a
    // caller reads the layout.
    explicit ScreenWorld(const engine::Vec2& screen) {
        DI::ServiceLocator::ResetForTests();
        scene.SetScreenSize(screen);
        game = scene_content::BuildGameplayScene(scene);
        scene.Tick(1.0f / 60.0f);
    }
    ~ScreenWorld() {
        DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    // Every interface rectangle of the screen's canvases by its path of names.
    std::vector<std::pair<std::string, engine::Rect>> Layout() const {
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const engine::UIRect* rect : scene.FindObjectsOfType<engine::UIRect>(true)) {
            const engine::Canvas* canvas = rect->node().GetComponentInParent<engine::Canvas>();
            // Rectangles outside a canvas, or on a canvas that is not a screen overlay, are left
            // out of the comparison.
            if (!canvas || canvas->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay) continue;
            std::string path;
            // Walks from the rectangle up to the root and puts each name in front, so a node Label
            // under HUD gives "HUD/Label/".
            for (const engine::Node* node = &rect->node(); node; node = node->parent()) path = node->name() + "/" + path;
            rects.emplace_back(path, rect->ScreenRect());
        }
        return rects;
    }

    // The scene keeps pointers to these four objects, so they are declared before it and destroyed
    // after it.
    engine::MemoryKeyValueStore store;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    engine::Resources resources{test_support::ContentFolder()};
    engine::Scene scene{engine::Platform{.store = &store, .analytics = &analytics, .audio = &audio, .resources = &resources}};
    scene_content::GameplayScene game;
};

TEST(ScreenSize, ALiveResizeLaysTheInterfaceOutAsAStartAtThatSize) {
    const engine::Vec2 landscape{1920.0f, 1080.0f};
    // The temporary world dies at the end of this statement, so its destructor clears the shared
    // services before the second world is built. The layout is returned by value and survives it.
    const std::vector<std::pair<std::string, engine::Rect>> started = ScreenWorld(landscape).Layout();
    ScreenWorld resized({1080.0f, 1920.0f});
    // The detour through a square size checks that the final layout does not depend on the sizes
    // passed on the way.
    resized.scene.SetScreenSize({1280.0f, 1280.0f});
    resized.scene.SetScreenSize(landscape);
    const std::vector<std::pair<std::string, engine::Rect>> after = resized.Layout();

    ASSERT_EQ(after.size(), started.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Entries are matched by position, so both worlds must also list their rectangles in the
        // same order.
        ASSERT_EQ(after[i].first, started[i].first);
        for (const auto& [a, b] : {std::pair{after[i].second.min, started[i].second.min},
                                   std::pair{after[i].second.max, started[i].second.max}}) {
            EXPECT_NEAR(a.x, b.x, 0.01f) << after[i].first;
            EXPECT_NEAR(a.y, b.y, 0.01f) << after[i].first;
        }
    }
    // Two empty layouts would compare equal, so a minimum count keeps the test from passing on
    // nothing.
    EXPECT_GT(after.size(), 50u);
}

}  // namespace
