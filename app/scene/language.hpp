#pragma once
// The language the game's texts are shown in: the one stored under "LANGUAGE" when the
// player chose one in the settings, else the system's, else English.
#include <string>

#include "engine/component.hpp"
#include "engine/strings.hpp"

namespace engine {
class KeyValueStore;
class Resources;
}  // namespace engine

namespace scene_content {

inline constexpr const char* kLanguageKey = "LANGUAGE";

// The table of texts in the content folder ("strings.json"); a missing table logs one error
// and gives an empty one, whose labels show their keys.
engine::Strings LoadStrings(const engine::Resources& resources);

// A stored language that the table does not give logs one error and is left as it is.
std::string ChooseLanguage(const engine::KeyValueStore& store, const std::string& systemLanguage);

// The settings panel's language switch: each tap shows the next language and stores it.
class LanguageSetting final : public engine::Component {
public:
    explicit LanguageSetting(engine::KeyValueStore& store) : store_(store) {}
    void HandleLanguageTapped();

private:
    engine::KeyValueStore& store_;
};

}  // namespace scene_content
