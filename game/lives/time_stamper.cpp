/*
 * Writes and reads a timer's stamp as a flag, an underscore and a date, and measures its age
 * against the wall clock. Writing goes through ToStorableString; the age and active queries both
 * read through GetTimeStamp, so they share one fallback for text that cannot be read. The object
 * holds only references, so the store and the clock must outlive it.
 */
#include "game/lives/time_stamper.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Game::Scripts::LifeSystem::Timer::Utility {
namespace {

using namespace std::chrono;

constexpr sys_days kYearOne = sys_days{year{1} / January / 1};
constexpr std::size_t kStoredLength = 16;  // "MM/dd/yyyy HH:mm"

// The missing-entry default has the stored form itself, "0_01/01/2023 00:00", so it goes through
// the same parsing as a real stamp.
std::string NoStampText() { return "0_" + TimeStamper::ToStorableString(TimeStamper::Epoch()); }

// The number written at `text[at]` with exactly `digits` digits, or none.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t digits) {
    // The range is not checked here: the caller must have made sure that the text is long enough.
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

Date TimeStamper::Epoch() { return Date{sys_days{year{2023} / January / 1}}; }

// Midnight on 2 January 2023 becomes 2 January of year 1. The clamp keeps the year at 1 or more,
// which the parser requires.
Date TimeStamper::OffsetNow() const { return Date{kYearOne} + std::max(TimeSpan{0}, clock_.UtcNow() - Epoch()); }

void TimeStamper::SetTimeStamp(const std::string& name, bool active) { SetTimeStamp(name, active, OffsetNow()); }

void TimeStamper::SetTimeStamp(const std::string& name, bool active, Date time) {
    store_.SetString(name, fmt::format("{}_", active ? 1 : 0) + ToStorableString(time));
}

Date TimeStamper::GetTimeStamp(const std::string& name) const {
    bool active = false;
    return GetTimeStamp(name, active);
}

Date TimeStamper::GetTimeStamp(const std::string& name, bool& active) const {
    const std::string text = store_.GetString(name, NoStampText());
    const std::size_t split = text.find('_');
    const std::string flag = text.substr(0, split);
    // Without an underscore, split + 1 would wrap to 0 and the whole text would be parsed as a
    // date, hence the npos test first.
    const std::optional<Date> date =
        split == std::string::npos ? std::nullopt : TimeSpanFromStorableString(text.substr(split + 1));
    if (!date || (flag != "0" && flag != "1")) {
        engine::Log::Error(fmt::format("Timer stamp \"{}\" under \"{}\" is not a stamp; read as no stamp", text, name));
        active = false;
        return Epoch();
    }
    active = flag == "1";
    return *date;
}

TimeSpan TimeStamper::GetTimeStampAge(const std::string& name) const {
    const Date stamp = GetTimeStamp(name);
    const Date now = OffsetNow();
    // The epoch stands for "no stamp". OffsetNow reaches that date only some 2022 years after the
    // epoch, so a stamp taken from it does not collide.
    if (stamp == Epoch()) return now - now;
    return std::max(TimeSpan{0}, now - stamp);
}

bool TimeStamper::GetTimeStampActive(const std::string& name) const {
    bool active = false;
    GetTimeStamp(name, active);
    return active;
}

std::string TimeStamper::ToStorableString(Date date) {
    // Offset dates lie before 1970 and have negative counts. floor still finds the start of their
    // day, while a plain cast would round towards zero into the next one and make the time of day
    // negative.
    const sys_days day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<minutes> clock{floor<minutes>(date - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), clock.hours().count(),
                       clock.minutes().count());
}

std::optional<Date> TimeStamper::TimeSpanFromStorableString(const std::string& text) {
    // The length is tested first, which keeps every index used here and in Digits within the text.
    if (text.size() != kStoredLength || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    const auto month = Digits(text, 0, 2);
    const auto day = Digits(text, 3, 2);
    const auto yearNumber = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    if (!month || !day || !yearNumber || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    const year_month_day ymd{year{*yearNumber}, std::chrono::month{static_cast<unsigned>(*month)},
                             std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() refuses impossible dates such as 02/30, but accepts year 0, so the year has its own
    // test.
    if (!ymd.ok() || *yearNumber < 1) return std::nullopt;
    return Date{sys_days{ymd}} + hours{*hour} + minutes{*minute};
}

}  // namespace Game::Scripts::LifeSystem::Timer::Utility
