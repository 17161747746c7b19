/*
 * Loads the table of texts, picks the language to show and steps to the next one on a tap.
 * ChooseLanguage and LanguageSetting meet in the store: what a tap writes under kLanguageKey is
 * what a later ChooseLanguage reads first.
 */
#include "app/scene/language.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"

namespace scene_content {

namespace {

constexpr const char* kStringsResource = "strings";

}  // namespace

engine::Strings LoadStrings(const engine::Resources& resources) {
    const auto text = resources.LoadText(kStringsResource);
    const std::string source = (resources.DataDirectory() / "strings.json").string();
    if (!text) {
        engine::Log::Error(fmt::format("{}: missing; every label shows its key", source));
        return {};
    }
    return engine::Strings::FromJson(*text, source);
}

std::string ChooseLanguage(const engine::KeyValueStore& store, const std::string& systemLanguage) {
    // An empty result stands for no choice yet, so it falls through to the system's language
    // without an error.
    const std::string stored = store.GetString(kLanguageKey, "");
    if (engine::Strings::IsLanguage(stored)) return stored;
    if (!stored.empty())
        engine::Log::Error(fmt::format("The stored language \"{}\" is not one the game has; showing \"{}\"", stored,
                                       systemLanguage));
    return engine::Strings::IsLanguage(systemLanguage) ? systemLanguage : engine::Strings::kEnglish;
}

void LanguageSetting::HandleLanguageTapped() {
    const auto& languages = engine::Strings::Languages();
    const auto current = std::find(languages.begin(), languages.end(), scene().strings().Language());
    // The last language wraps round to the first, and so does a current one that is not in the
    // list; testing for end first keeps current + 1 valid.
    const auto next = current == languages.end() || current + 1 == languages.end() ? languages.begin() : current + 1;
    store_.SetString(kLanguageKey, *next);
    scene().SetLanguage(*next);
}

}  // namespace scene_content
