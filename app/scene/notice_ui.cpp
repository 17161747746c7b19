/*
 * Shows a message plate over the rest of the interface when saving fails or no level can be
 * played. BuildNotice makes it hidden, the two Watch methods subscribe it to its sources, and
 * either event ends in Show, which replaces the text and activates the node.
 */
#include "app/scene/notice_ui.hpp"

#include "app/scene/ui_layout.hpp"
#include "engine/key_value_store.hpp"
#include "library/progression/level_based_gameplay_api.hpp"

namespace scene_content {
namespace {

// Above the popups, so the notice is read whatever else is shown.
constexpr int kNoticeSortingOrder = 100;
constexpr engine::Vec2 kNoticeSize{1000.0f, 180.0f};
// Measured to the plate's centre: with a height of 180 it covers 550 to 730 above the bottom edge.
constexpr float kNoticeFromBottom = 640.0f;  // clear of the buttons along the bottom
constexpr engine::Color kNoticePlate{0.55f, 0.08f, 0.08f, 0.92f};

}  // namespace

void NoticeView::Show(const engine::LocalText& text) {
    if (label) label->SetText(text);
    node().SetActive(true);
}

void NoticeView::WatchStore(engine::KeyValueStore& store) {
    store_ = &store;
    // The handler captures a bare this, so OnDestroy must unsubscribe it. Only one token is kept,
    // so call this once per view, with a store that outlives it.
    storeToken_ = store.OnWriteFailed.Subscribe([this](const std::string& reason) {
        Show(engine::LocalText{"notice.save_failed", {reason}});
    });
}

void NoticeView::WatchProgression(Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI& progression) {
    progression.OnNoPlayableLevel.Subscribe(
        [self = engine::Ref<NoticeView>(this)] { if (self) self->Show(engine::LocalText{"notice.no_levels", {}}); });
}

void NoticeView::OnDestroy() {
    if (store_) store_->OnWriteFailed.Unsubscribe(storeToken_);
    store_ = nullptr;
}

NoticeView& BuildNotice(engine::Scene& scene) {
    engine::Node& canvas = scene.CreateNode("NoticeCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kNoticeSortingOrder;
    canvas.AddComponent<engine::UIRect>();
    engine::Node& notice = scene.CreateNode("Notice", &canvas);
    Place(notice, {0.5f, 0.0f}, {0.0f, kNoticeFromBottom}, kNoticeSize);
    engine::Image& plate = notice.AddComponent<engine::Image>();
    plate.sprite = "plate";
    plate.color = kNoticePlate;
    // Taps pass through the plate to whatever lies beneath.
    plate.raycastTarget = false;
    engine::Node& text = scene.CreateNode("NoticeText", &notice);
    Stretch(text);
    engine::Label& label = text.AddComponent<engine::Label>();
    label.fontSize = 40.0f;
    auto& view = notice.AddComponent<NoticeView>();
    view.label = &label;
    notice.SetActive(false);
    return view;
}

}  // namespace scene_content
