#pragma once
// Colour is never the only cue: each of the ten colours has a simple symbol of its own,
// distinct in outline, drawn on the passengers' tops, the buses' sides and the signs. The
// player switches them in the settings panel (on by default, stored).
#include <string>

#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/key_value_store.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "play/change_sign_material.hpp"
#include "play/character.hpp"

namespace scene_content {

// The sprite of the colour's symbol ("symbol_circle", ...); empty for a value that is not a
// colour.
std::string ColourSymbolSprite(ColorEnum color);

// The settings switch of the symbols; its two faces show on and off.
class ColourSymbolsSetting final : public engine::Component {
public:
    static constexpr const char* STORAGE_SYMBOLS = "SETTINGS_SYMBOLS";

    explicit ColourSymbolsSetting(engine::KeyValueStore& store);

    engine::Ref<engine::Node> symbolsEnabled;
    engine::Ref<engine::Node> symbolsDisabled;

    // Raised whenever the switch is read or flipped, with the setting in force.
    engine::Event<bool> OnSymbolsSwitched;

    bool Enabled() const { return enabled_; }
    void Start() override;
    // Flips the switch and stores 1 or 0.
    void SymbolsTapped();

private:
    void Render();

    engine::KeyValueStore& store_;
    bool enabled_ = true;
};

// One symbol: its mark shows while the setting is on. On a passenger it hides while the
// colour is secret; on a sign it shows the symbol of the colour on the sign, and none when
// the sign shows no bus colour. It looks again only when one of those changes.
class ColourSymbol final : public engine::Component {
public:
    engine::Ref<engine::Node> mark;
    engine::Ref<engine::Image> image;
    engine::Ref<Character> character;       // optional
    engine::Ref<ChangeSignMaterial> sign;   // optional

    void Start() override;
    void OnDestroy() override;

private:
    void Render();

    engine::Ref<ColourSymbolsSetting> setting_;
    engine::EventToken settingToken_ = 0;
    engine::EventToken characterToken_ = 0;
    engine::EventToken signToken_ = 0;
};

// A world-space canvas under `parent` carrying the colour's symbol, `size` scene units
// wide, turned by `eulerAngles` (90 about x lies flat, facing up).
ColourSymbol& AddColourSymbol(engine::Scene& scene, engine::Node& parent, const engine::Vec3& localPosition,
                              const engine::Vec3& eulerAngles, float size, ColorEnum color);

}  // namespace scene_content
