/*
 * Draws an outline for each colour next to the colour itself, and lets the player switch these
 * marks on and off. The setting reads its flag from the store and announces it through
 * OnSymbolsSwitched. Each symbol listens to that event, and to its character or sign if it has
 * one, and works out its visibility afresh on every change.
 */
#include "app/scene/colour_symbols.hpp"

#include <array>

#include "app/scene/colour_looks.hpp"

namespace scene_content {

namespace {

// In the order of the colour looks: Green, Orange, LightBlue, Purple, Red, Blue, Pink,
// Cyan, Yellow, White. Colours that colour-blind eyes confuse (green and orange, red and
// pink, blue and purple) carry outlines far apart.
constexpr std::array<const char*, 10> kSymbols{"symbol_circle", "symbol_triangle", "symbol_square",
                                               "symbol_star",   "symbol_cross",    "symbol_diamond",
                                               "symbol_heart",  "symbol_hexagon",  "symbol_plus",
                                               "symbol_ring"};

// The mark is sized in canvas units and its canvas is scaled down by the same factor, so a `size`
// of 0.5 becomes 50 units and shows as 0.5 in the scene.
constexpr float kCanvasUnitsPerSceneUnit = 100.0f;

// The colour a sign shows, from its material's name; None for no bus colour.
ColorEnum SignColour(const ChangeSignMaterial& sign) {
    const engine::MeshRenderer* renderer = sign.meshRenderer.Get();
    // The colour is read from the second material, so a renderer with fewer than two has none to
    // show.
    if (!renderer || renderer->materials.size() < 2) return ColorEnum::None;
    const std::string& shown = renderer->materials[1].name;
    for (const ColourLook& look : ColourLooks())
        if (ColourMaterial(look, "sign").name == shown) return look.color;
    return ColorEnum::None;
}

}  // namespace

std::string ColourSymbolSprite(ColorEnum color) {
    const auto& looks = ColourLooks();
    // The position in the looks table picks the sprite, so both arrays must keep the same order:
    // LightBlue is at index 2 and gets "symbol_square".
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i].color == color) return kSymbols[i];
    return {};
}

ColourSymbolsSetting::ColourSymbolsSetting(engine::KeyValueStore& store) : store_(store) {}

void ColourSymbolsSetting::Start() {
    // Symbols are on when nothing has been stored yet.
    enabled_ = store_.GetInt(STORAGE_SYMBOLS, 1) == 1;
    Render();
}

void ColourSymbolsSetting::SymbolsTapped() {
    enabled_ = !enabled_;
    Render();
    store_.SetInt(STORAGE_SYMBOLS, enabled_ ? 1 : 0);
}

void ColourSymbolsSetting::Render() {
    if (symbolsEnabled) symbolsEnabled->SetActive(enabled_);
    if (symbolsDisabled) symbolsDisabled->SetActive(!enabled_);
    // Also reaches symbols that started before the setting had read its flag.
    OnSymbolsSwitched(enabled_);
}

void ColourSymbol::Start() {
    setting_ = scene().FindObjectOfType<ColourSymbolsSetting>(true);
    // The callbacks hold a reference that can be tested, not a bare `this`.
    const engine::Ref<ColourSymbol> self(this);
    const auto render = [self] {
        if (self) self->Render();
    };
    if (setting_) settingToken_ = setting_->OnSymbolsSwitched.Subscribe([render](bool) { render(); });
    if (character) characterToken_ = character->OnSecretChanged.Subscribe(render);
    if (sign) signToken_ = sign->OnMaterialChanged.Subscribe(render);
    // The events report changes only, so the first state has to be drawn here.
    Render();
}

void ColourSymbol::OnDestroy() {
    if (setting_) setting_->OnSymbolsSwitched.Unsubscribe(settingToken_);
    if (character) character->OnSecretChanged.Unsubscribe(characterToken_);
    if (sign) sign->OnMaterialChanged.Unsubscribe(signToken_);
}

void ColourSymbol::Render() {
    // Without a setting in the scene the symbol counts as switched on. A secret character or a
    // sign without a known colour still hides it.
    bool shown = !setting_ || setting_->Enabled();
    if (character && character->IsSecret()) shown = false;
    if (sign) {
        const std::string sprite = ColourSymbolSprite(SignColour(*sign));
        if (sprite.empty()) shown = false;
        if (image) image->sprite = sprite;
    }
    // Only the child is switched, so this component's own node stays active and keeps its
    // subscriptions.
    if (mark && mark->activeSelf() != shown) mark->SetActive(shown);
}

ColourSymbol& AddColourSymbol(engine::Scene& scene, engine::Node& parent, const engine::Vec3& localPosition,
                              const engine::Vec3& eulerAngles, float size, ColorEnum color) {
    engine::Node& node = scene.CreateNode("colourSymbol", &parent);
    node.SetLocalPosition(localPosition);
    node.SetLocalEulerAngles(eulerAngles);
    node.SetLocalScale(engine::Vec3(1.0f / kCanvasUnitsPerSceneUnit));
    node.AddComponent<engine::Canvas>(engine::Canvas::RenderMode::WorldSpace);
    engine::Node& mark = scene.CreateNode("mark", &node);
    mark.AddComponent<engine::UIRect>().sizeDelta = engine::Vec2(size * kCanvasUnitsPerSceneUnit);
    engine::Image& image = mark.AddComponent<engine::Image>();
    image.sprite = ColourSymbolSprite(color);
    image.raycastTarget = false;
    // `character` and `sign` are left for the caller to set, which must happen before Start
    // subscribes to them.
    ColourSymbol& symbol = node.AddComponent<ColourSymbol>();
    symbol.mark = &mark;
    symbol.image = &image;
    return symbol;
}

}  // namespace scene_content
