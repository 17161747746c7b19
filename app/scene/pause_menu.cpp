/*
 * Builds the pause menu and runs it: opening shows the menu node and pauses the scene's clock,
 * closing undoes both. A pointer press and the keyboard's PressChoice end in the same button
 * handlers. Resume, restart and settings do not close the menu at once; they note the current
 * frame, and Update closes it in a later one.
 */
#include "app/scene/pause_menu.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"

#include <string>

namespace scene_content {

namespace {

constexpr int kSortingOrder = 40;  // over the popups and every module's screens
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kCard{0.17f, 0.19f, 0.24f, 0.97f};
constexpr engine::Color kButton{0.3f, 0.33f, 0.4f, 1.0f};
constexpr engine::Vec2 kCardSize{760.0f, 1000.0f};
constexpr engine::Vec2 kButtonSize{600.0f, 130.0f};
constexpr float kFirstButtonY = 170.0f;
// Buttons 130 high leave gaps of 35. The four centres fall at 170, 5, -160 and -325, so the last
// button ends at -390, inside the card's lower edge at -500.
constexpr float kButtonStep = 165.0f;

engine::Label& AddText(engine::Scene& scene, engine::Node& parent, const std::string& name, const char* key,
                       const engine::Vec2& position, const engine::Vec2& size, float fontSize) {
    engine::Label& label = Text(scene, parent, name, "", {0.5f, 0.5f}, position, size, fontSize);
    label.SetText(engine::LocalText{key, {}});
    return label;
}

}  // namespace

void PauseMenu::Open() {
    // Opening an open menu changes nothing, so the highlighted choice is not reset under the
    // player.
    if (!menu || IsOpen()) return;
    menu->SetActive(true);
    scene().clock().SetPaused(true);
    choice_ = 0;
    ShowChoice();
}

void PauseMenu::Close() {
    // The clock is released only if this menu was open; a stray call leaves its state alone.
    if (!menu || !IsOpen()) return;
    menu->SetActive(false);
    scene().clock().SetPaused(false);
}

void PauseMenu::MoveChoice(int step) {
    if (!IsOpen() || buttons.empty()) return;
    const int count = static_cast<int>(buttons.size());
    // The second modulo handles negative steps, as % keeps the sign in C++: with four buttons,
    // going up from 0 gives (-1 + 4) % 4 = 3, the last one.
    choice_ = ((choice_ + step) % count + count) % count;
    ShowChoice();
}

void PauseMenu::PressChoice() {
    if (!IsOpen() || buttons.empty()) return;
    if (engine::Button* button = buttons[static_cast<std::size_t>(choice_)].Get()) button->Click();
}

void PauseMenu::CloseAfterThisFrame() { closeAfterFrame_ = scene().clock().frameCount(); }

void PauseMenu::Update(float /*deltaTime*/) {
    // Strictly greater: a press in frame 100 leaves the menu up for the rest of that frame, and it
    // closes from 101 on. Frames are counted, not seconds, because the clock is paused meanwhile.
    if (closeAfterFrame_ && scene().clock().frameCount() > *closeAfterFrame_) {
        closeAfterFrame_.reset();
        Close();
    }
}

void PauseMenu::RestartLevel() {
    if (lives) lives->HandleRestartTapped();
}

void PauseMenu::HandleRestartTapped() {
    CloseAfterThisFrame();
    RestartLevel();
}

void PauseMenu::HandleSettingsTapped() {
    CloseAfterThisFrame();
    // A settings view whose holder is already active is not tapped again.
    const bool opened = settings && settings->holderSettingsOpened && settings->holderSettingsOpened->activeSelf();
    if (settings && !opened) settings->HandleSettingTapped();
}

void PauseMenu::OnDestroy() {
    // Without this, destroying an open menu would leave the clock paused.
    if (IsOpen()) scene().clock().SetPaused(false);
}

void PauseMenu::ShowChoice() {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            if (auto* image = buttons[i]->node().GetComponent<engine::Image>())
                image->color = static_cast<int>(i) == choice_ ? palette::kGoButton : kButton;
}

PauseMenu& BuildPauseMenu(engine::Scene& scene) {
    engine::Node& canvas = scene.CreateNode("PauseCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    canvas.AddComponent<engine::UIRect>();
    // The component sits on the canvas and not on the node it hides, so hiding the menu does not
    // deactivate its own node.
    auto& pause = canvas.AddComponent<PauseMenu>();

    engine::Node& menu = scene.CreateNode("PauseMenu", &canvas);
    Stretch(menu);
    menu.AddComponent<engine::Image>().color = kDim;  // takes every press meant for the game behind
    engine::Node& card = scene.CreateNode("Card", &menu);
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    engine::Image& cardImage = card.AddComponent<engine::Image>();
    cardImage.sprite = "card";
    cardImage.color = kCard;
    AddText(scene, card, "Title", "pause.title", {0.0f, kCardSize.y * 0.5f - 120.0f}, {kCardSize.x, 130.0f}, 90.0f);

    struct Entry {
        const char* name;
        const char* key;
        void (PauseMenu::*handler)();
    };
    const Entry entries[] = {
        {"ResumeButton", "pause.resume", &PauseMenu::HandleResumeTapped},
        {"RestartLevelButton", "pause.restart", &PauseMenu::HandleRestartTapped},
        {"PauseSettingsButton", "pause.settings", &PauseMenu::HandleSettingsTapped},
        {"QuitButton", "pause.quit", &PauseMenu::HandleQuitTapped},
    };
    float y = kFirstButtonY;
    for (const Entry& entry : entries) {
        engine::Node& node = scene.CreateNode(entry.name, &card);
        Place(node, {0.5f, 0.5f}, {0.0f, y}, kButtonSize);
        engine::Image& image = node.AddComponent<engine::Image>();
        image.sprite = "button";
        image.color = kButton;
        engine::Button& button = node.AddComponent<engine::Button>();
        engine::Node& labelNode = scene.CreateNode("Label", &node);
        Stretch(labelNode);
        engine::Label& label = labelNode.AddComponent<engine::Label>();
        label.SetText(engine::LocalText{entry.key, {}});
        label.fontSize = 60.0f;
        // The handler is copied because the entries array ends with this function; the Ref is
        // tested so that a press after the menu is gone does nothing.
        button.onClick.Subscribe([menuRef = engine::Ref<PauseMenu>(&pause), handler = entry.handler] {
            if (menuRef) (menuRef.Get()->*handler)();
        });
        // Added in the order drawn, top first, so a step of +1 in MoveChoice moves down.
        pause.buttons.emplace_back(&button);
        y -= kButtonStep;
    }
    pause.menu = &menu;
    // Hidden directly, as Close would also touch the clock.
    menu.SetActive(false);
    return pause;
}

}  // namespace scene_content
