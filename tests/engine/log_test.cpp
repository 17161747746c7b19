/*
 * Checks where log lines go. With no LogCapture alive they reach stderr with a level prefix; while
 * one lives they go into its list and stderr stays empty. Captures nest, so a line logged under
 * two of them is held by both.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Log, WithoutASinkLinesGoToStderrPrefixedByLevel) {
    ::testing::internal::CaptureStderr();
    engine::Log::Info("Loading Level File: 3.json");
    engine::Log::Warning("Service already exists in dictionary, replacing with the new value");
    engine::Log::Error("bad value");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "info: Loading Level File: 3.json\n"
              "warning: Service already exists in dictionary, replacing with the new value\n"
              "error: bad value\n");
}

TEST(Log, CapturesSeeLinesOnlyWhileTheyLiveAndStderrStaysQuiet) {
    ::testing::internal::CaptureStderr();
    {
        engine::LogCapture outer;
        engine::Log::Info("one");
        {
            engine::LogCapture inner;
            engine::Log::Warning("two");
            EXPECT_EQ(inner.Lines().size(), 1u);
            EXPECT_EQ(inner.CountContaining(engine::LogLevel::Warning, "tw"), 1);
            EXPECT_EQ(inner.CountContaining(engine::LogLevel::Error, "tw"), 0);
        }
        engine::Log::Info("one");
        EXPECT_EQ(outer.Count("one"), 2);
        EXPECT_EQ(outer.Count("two"), 1);
        // Count compares whole lines, so "on" finds nothing although "one" was logged twice.
        // CountContaining, by contrast, accepts a part such as "tw".
        EXPECT_EQ(outer.Count("on"), 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
