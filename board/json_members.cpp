/*
 * Checks JSON values and stores them in typed fields. Each ReadValue here tests the JSON type and,
 * for numbers, the range before it assigns, so a value that fails leaves its field untouched.
 * Failures go through Fail, which throws and never returns, so the code after a test can rely on
 * it.
 */
#include "board/json_members.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Tallowin::Library::LevelBasedGameplay::Config::JsonMembers {
namespace {

// Scalars are shown with their value, containers by their kind only.
std::string Describe(const nlohmann::json& value) {
    if (value.is_primitive()) return fmt::format("{} {}", value.type_name(), value.dump());
    return value.type_name();
}

}  // namespace

void Fail(std::string_view name, std::string_view expected, const nlohmann::json& value) {
    throw nlohmann::json::type_error::create(
        302, fmt::format("\"{}\" must be {}, not {}", name, expected, Describe(value)), &value);
}

void RequireObject(const nlohmann::json& value, std::string_view name) {
    if (!value.is_object()) Fail(name, "an object", value);
}

void ReadValue(const nlohmann::json& value, std::string_view name, bool& field) {
    if (!value.is_boolean()) Fail(name, "true or false", value);
    field = value.get<bool>();
}

void ReadValue(const nlohmann::json& value, std::string_view name, int32_t& field) {
    constexpr auto expected = "a 32-bit integer";
    // Non-negative values are compared as uint64_t, because 18446744073709551615 read as int64_t
    // would wrap to -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(name, expected, value);
        field = static_cast<int32_t>(number);
        return;
    }
    // The reader keeps a number written 3.0 as a float, so it fails here although it has no
    // fraction.
    if (!value.is_number_integer()) Fail(name, expected, value);
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        Fail(name, expected, value);
    }
    field = static_cast<int32_t>(number);
}

void ReadValue(const nlohmann::json& value, std::string_view name, uint32_t& field) {
    // The reader keeps non-negative integers as unsigned numbers and negative ones as
    // signed numbers, so a negative count fails the first test.
    constexpr auto expected = "a non-negative 32-bit integer";
    if (!value.is_number_unsigned()) Fail(name, expected, value);
    const auto number = value.get<uint64_t>();
    if (number > std::numeric_limits<uint32_t>::max()) Fail(name, expected, value);
    field = static_cast<uint32_t>(number);
}

void ReadValue(const nlohmann::json& value, std::string_view name, float& field) {
    constexpr auto expected = "a number within the range of a 32-bit float";
    if (!value.is_number()) Fail(name, expected, value);
    const auto number = value.get<double>();
    // The test is made on the double because converting one beyond float's range is undefined;
    // 1e39 fails, as the limit is about 3.4e38.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) Fail(name, expected, value);
    field = static_cast<float>(number);
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config::JsonMembers
