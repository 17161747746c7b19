/*
 * Serves configuration values by key from memory or from a JSON file read once, in the
 * constructor. Both sources keep values as text and share the same strict number parsing, so a
 * missing key or blank text quietly gives the caller's default, while text that is no valid number
 * also logs an error. The file source additionally keeps JSON numbers as doubles, which GetInt
 * consults before the text.
 */
#include "engine/remote_config_source.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The whole text (surrounding blanks aside) must be the number; anything else is no number.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    T value{};
    // from_chars ignores the locale and skips no blanks, hence the trim above. It also takes no
    // leading plus sign, so "+5" is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses partial matches: read as an int, "12abc" stops after 12 and "5.0"
    // stops at the point.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LogNotA(std::string_view what, const std::string& key, std::string_view text) {
    Log::Error(fmt::format("Remote config: the value of \"{}\" is not {}: \"{}\"; using the default", key, what, text));
}

// A remote text read as a number. An empty text counts as no value at all.
int IntFromText(const std::string& key, const std::string& text, int defaultValue) {
    if (Trim(text).empty()) return defaultValue;
    if (const auto value = ParseNumber<int>(text)) return *value;
    LogNotA("an int", key, text);
    return defaultValue;
}

float FloatFromText(const std::string& key, const std::string& text, float defaultValue) {
    if (Trim(text).empty()) return defaultValue;
    const auto value = ParseNumber<float>(text);
    // from_chars also accepts "inf" and "nan", which must not reach callers as settings.
    if (value && std::isfinite(*value)) return *value;
    LogNotA("a float", key, text);
    return defaultValue;
}

}  // namespace

// ---- MemoryRemoteConfigSource ----

void MemoryRemoteConfigSource::SetFloat(const std::string& key, float value) {
    // to_chars writes the shortest text that reads back as the same float, so 0.1f is stored as
    // "0.1". It adds no terminator, so the string's length comes from result.ptr.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    values_[key] = std::string(buffer.data(), result.ptr);
}

std::string MemoryRemoteConfigSource::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

int MemoryRemoteConfigSource::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : IntFromText(key, it->second, defaultValue);
}

float MemoryRemoteConfigSource::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : FloatFromText(key, it->second, defaultValue);
}

// ---- JsonFileRemoteConfigSource ----

JsonFileRemoteConfigSource::JsonFileRemoteConfigSource(const std::string& path) : path_(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Remote config file \"{}\" cannot be read; no remote values", path));
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, handled below.
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error(fmt::format("Remote config file \"{}\" is not a JSON object; no remote values", path));
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // A null member counts as absent, so its key yields the caller's default.
        if (value.is_null()) continue;
        if (value.is_string()) {
            texts_[key] = value.get<std::string>();
            continue;
        }
        // Numbers, objects, arrays and booleans are delivered as their JSON text.
        texts_[key] = value.dump();
        // A number is held twice: its text serves GetString and GetFloat, its double serves
        // GetInt.
        if (value.is_number()) numbers_[key] = value.get<double>();
    }
}

std::string JsonFileRemoteConfigSource::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? defaultValue : it->second;
}

// Reads JSON numbers through the double, so that 5.0 gives 5 although its text would fail the int
// parser. 5.5 and 3000000000 log an error and give the default. Other members, such as the string
// "5", are parsed from their text.
int JsonFileRemoteConfigSource::GetInt(const std::string& key, int defaultValue) const {
    if (const auto number = numbers_.find(key); number != numbers_.end()) {
        const double value = number->second;
        // The range must be checked before the cast, because converting a double that does not fit
        // an int is undefined behaviour.
        if (value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        // at() finds the key because the constructor stores a text for every entry of numbers_.
        LogNotA("an int", key, texts_.at(key));
        return defaultValue;
    }
    const auto text = texts_.find(key);
    return text == texts_.end() ? defaultValue : IntFromText(key, text->second, defaultValue);
}

// Works from the text for numbers and strings alike, so 2.5 and "2.5" read the same; true, an
// object or a number too large for a float logs an error and gives the default.
float JsonFileRemoteConfigSource::GetFloat(const std::string& key, float defaultValue) const {
    const auto text = texts_.find(key);
    return text == texts_.end() ? defaultValue : FloatFromText(key, text->second, defaultValue);
}

}  // namespace engine
