#pragma once
// Strict reading of JSON members into the fields of the level and progression records.
// A missing member (or a null where an array or a nested record belongs) keeps the
// field as the record's constructor left it. A member of the wrong JSON type, or a
// number the field cannot hold (a fraction or a too large value for an integer, a
// negative value for a count), throws nlohmann's type_error naming the member, so
// every caller that already handles the JSON reader's failures handles these too.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tallowin::Library::LevelBasedGameplay::Config::JsonMembers {

[[noreturn]] void Fail(std::string_view name, std::string_view expected, const nlohmann::json& value);

// Throws unless `value` is a JSON object; `name` says what the object should be.
void RequireObject(const nlohmann::json& value, std::string_view name);

void ReadValue(const nlohmann::json& value, std::string_view name, bool& field);
void ReadValue(const nlohmann::json& value, std::string_view name, int32_t& field);
void ReadValue(const nlohmann::json& value, std::string_view name, uint32_t& field);
void ReadValue(const nlohmann::json& value, std::string_view name, float& field);

template <typename Enum>
    requires std::is_enum_v<Enum> && std::is_same_v<std::underlying_type_t<Enum>, int32_t>
void ReadValue(const nlohmann::json& value, std::string_view name, Enum& field) {
    int32_t number = 0;
    ReadValue(value, name, number);
    field = static_cast<Enum>(number);
}

// A nested record: an object read by the record's own from_json.
template <typename Record>
    requires std::is_class_v<Record>
void ReadValue(const nlohmann::json& value, std::string_view name, Record& field) {
    RequireObject(value, name);
    from_json(value, field);
}

template <typename Element>
void ReadValue(const nlohmann::json& value, std::string_view name, std::vector<Element>& field) {
    if (!value.is_array()) Fail(name, "an array", value);
    std::vector<Element> elements(value.size());
    const std::string elementName = std::string(name) + "[]";
    for (std::size_t index = 0; index < elements.size(); ++index) ReadValue(value[index], elementName, elements[index]);
    field = std::move(elements);
}

template <typename Field>
void ReadMember(const nlohmann::json& object, const char* name, Field& field) {
    const auto member = object.find(name);
    if (member == object.end()) return;
    if (member->is_null() && std::is_class_v<Field>) return;
    ReadValue(*member, name, field);
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config::JsonMembers
