/*
 * Checks how moments are kept as text in the store: an active flag, an underscore, and a date cut
 * to the minute. Dates are offset so that the start of 2023 becomes the start of year 1. Reading
 * has to cope with entries that are missing, malformed or ahead of the clock, giving an inactive
 * stamp or an age of zero so that callers never see a negative age.
 */
#include "game/lives/time_stamper.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "lives_world.hpp"

namespace {

using namespace lives_test;
using Game::Scripts::LifeSystem::Timer::Utility::Date;
using Game::Scripts::LifeSystem::Timer::Utility::TimeStamper;

TEST(TimeStamper, StoresTheOffsetDateToTheMinuteBehindTheActiveFlag) {
    engine::MemoryKeyValueStore store;
    engine::ManualWallClock clock(engine::UtcTime{sys_days{year{2026} / March / 15} + 9h + 7min + 45s});
    TimeStamper stamper(store, clock);

    stamper.SetTimeStamp("timer", true);
    // Three years, two months and two weeks after the epoch: 15 March of year 4.
    EXPECT_EQ(store.GetString("timer", ""), "1_03/15/0004 09:07");
    EXPECT_TRUE(stamper.GetTimeStampActive("timer"));
    EXPECT_EQ(stamper.GetTimeStamp("timer"), Date{sys_days{year{4} / March / 15} + 9h + 7min});
    // The seconds of the stamped minute count as gone.
    EXPECT_EQ(stamper.GetTimeStampAge("timer"), 45s);

    // The wall clock has not moved, so the rewritten entry differs in its flag alone.
    stamper.SetTimeStamp("timer", false);
    EXPECT_EQ(store.GetString("timer", ""), "0_03/15/0004 09:07");
    EXPECT_FALSE(stamper.GetTimeStampActive("timer"));
}

TEST(TimeStamper, AMissingEntryIsAnInactiveEpochStampOfNoAge) {
    engine::MemoryKeyValueStore store;
    engine::ManualWallClock clock(At(10h, 0min));
    TimeStamper stamper(store, clock);
    // Starts as true so that the call has to write the false itself.
    bool active = true;
    EXPECT_EQ(stamper.GetTimeStamp("none", active), TimeStamper::Epoch());
    EXPECT_FALSE(active);
    // Epoch() is a date in 2023 while offset dates at this clock fall in year 4, so the age must
    // not be taken as the difference between the two.
    EXPECT_EQ(stamper.GetTimeStampAge("none"), 0s);
    EXPECT_EQ(TimeStamper::ToStorableString(TimeStamper::Epoch()), "01/01/2023 00:00");
}

TEST(TimeStamper, ATextThatIsNoStampReadsAsNoneWithOneErrorAndStaysStored) {
    engine::MemoryKeyValueStore store;
    engine::ManualWallClock clock(At(10h, 0min));
    TimeStamper stamper(store, clock);
    // Most of these break one rule: the separator, the flag, the month, a day that February lacks,
    // year zero, hour 24, a one-digit hour, or trailing seconds.
    const std::vector<std::string> bad{"",
                                       "garbage",
                                       "1_",
                                       "1-03/15/0004 09:07",
                                       "2_03/15/0004 09:07",
                                       "1_13/15/0004 09:07",
                                       "1_02/30/0004 09:07",
                                       "1_03/15/0000 09:07",
                                       "1_03/15/0004 24:00",
                                       "1_03/15/0004 9:07",
                                       "1_03/15/0004 09:07:30"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        store.SetString("timer", text);
        // A new capture for each text, so the single error belongs to that text.
        engine::LogCapture log;
        bool active = true;
        EXPECT_EQ(stamper.GetTimeStamp("timer", active), TimeStamper::Epoch());
        EXPECT_FALSE(active);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("timer"), std::string::npos);
        // Reading must not repair or erase the entry.
        EXPECT_EQ(store.GetString("timer", "?"), text);
    }
}

TEST(TimeStamper, AClockBehindTheStampOrTheEpochGivesNoNegativeAge) {
    engine::MemoryKeyValueStore store;
    engine::ManualWallClock clock(At(10h, 0min));
    TimeStamper stamper(store, clock);
    stamper.SetTimeStamp("timer", true);
    clock.Set(At(9h, 0min));
    // The clock is an hour behind the stamp; the age stops at zero instead of becoming -3600
    // seconds.
    EXPECT_EQ(stamper.GetTimeStampAge("timer"), 0s);

    clock.Set(engine::UtcTime{sys_days{year{2020} / January / 1}});
    // 2020 lies before the epoch, so the offset date is held at its lowest value, the first day of
    // year 1.
    EXPECT_EQ(stamper.OffsetNow(), Date{sys_days{year{1} / January / 1}});
}

TEST(TimeStamper, StoredDatesReadBackExactly) {
    // Whole minutes, since the text has no room for seconds: the lowest date, a leap day in its
    // last minute, and a four-digit year.
    for (const Date date : {Date{sys_days{year{1} / January / 1}}, Date{sys_days{year{4} / February / 29} + 23h + 59min},
                            Date{sys_days{year{2023} / January / 1}}}) {
        const std::string text = TimeStamper::ToStorableString(date);
        SCOPED_TRACE(text);
        EXPECT_EQ(TimeStamper::TimeSpanFromStorableString(text), date);
    }
}

}  // namespace
