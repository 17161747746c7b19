#pragma once
// The game's own table of texts (content/strings.json, found through KERBSIDE_CONTENT) for
// tests of labels; each such test sets the language its expected texts are written in.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/scene.hpp"
#include "engine/strings.hpp"

namespace test_support {

inline std::filesystem::path ContentFolder() {
    const char* content = std::getenv("KERBSIDE_CONTENT");
    return content ? std::filesystem::path(content) : std::filesystem::path("content");
}

inline engine::Strings ShippedStrings() {
    const std::filesystem::path path = ContentFolder() / "strings.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Strings::FromJson(text.str(), path.string());
}

inline engine::Scene& UseShippedStrings(engine::Scene& scene, std::string_view language) {
    scene.SetStrings(ShippedStrings());
    scene.SetLanguage(language);
    return scene;
}

}  // namespace test_support
