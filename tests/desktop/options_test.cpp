/*
 * Runs argument lists through the option parser and checks both the filled options and the
 * returned exit code. An empty return means the program goes on, and a number means it stops with
 * that code. Every parse gets a fresh options object, so no value carries over from an earlier
 * one.
 */
#include "app/desktop/options.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::optional<int> Parse(std::vector<const char*> args, desktop::Options& options) {
    // The parser expects the program name in front, as main receives it. The list is taken by
    // value, so the insertion leaves the caller's copy alone.
    args.insert(args.begin(), "kerbside");
    return desktop::ParseOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(Options, DefaultsToAWindowedGameThatRunsUntilClosedAndWritesAnalytics) {
    desktop::Options options;
    EXPECT_FALSE(Parse({}, options));
    EXPECT_FALSE(options.window);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.verbose);
    EXPECT_FALSE(options.noAnalytics);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.save);
    EXPECT_FALSE(options.screenshot);
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.Headless());
}

TEST(Options, ReadsEveryOption) {
    desktop::Options options;
    EXPECT_FALSE(Parse({"--data-dir", "/", "--save", "/tmp/s.sqlite3", "--window", "300x600", "--fullscreen",
                        "--verbose", "--no-analytics", "--frames", "120", "--screenshot", "/tmp/shot.png"},
                       options));
    EXPECT_EQ(options.dataDir, "/");
    EXPECT_EQ(options.save, "/tmp/s.sqlite3");
    ASSERT_TRUE(options.window);
    EXPECT_EQ(options.window->width, 300);
    EXPECT_EQ(options.window->height, 600);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.verbose);
    EXPECT_TRUE(options.noAnalytics);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "/tmp/shot.png");
    EXPECT_TRUE(options.Headless());
}

TEST(Options, BadArgumentsStopWithExitCodeTwoAndHelpAndVersionWithZero) {
    // Each inner list is one command line. The window cases cover text that is no size, a missing
    // height, trailing text after a full size, and a width or height out of range.
    for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
             {"--frames", "0"},
             {"--save", ""},
             {"--screenshot", "shot.jpg"},
             {"--remote-config", "/no/such/file.json"},
             {"--window", "ten"},
             {"--window", "300x"},
             {"--window", "300x600x2"},
             {"--window", "20x600"},
             {"--window", "300x99999"},
             {"--fullscreen=maybe"},
             {"--unknown"},
         }) {
        desktop::Options options;
        EXPECT_EQ(Parse(bad, options), desktop::kBadOptionsExit) << bad.front() << " " << bad.back();
    }
    for (const char* stop : {"--help", "--version"}) {
        desktop::Options options;
        // Capturing keeps the printed text out of the test's own output and lets it be searched
        // below.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Parse({stop}, options), 0) << stop;
        const std::string printed = testing::internal::GetCapturedStdout();
        // Help is recognised by a default value it lists, and version by the build's version
        // string. Making one side a std::string compares characters instead of pointers.
        EXPECT_NE(printed.find(stop == std::string("--help") ? "(default: " : KERBSIDE_VERSION), std::string::npos)
            << printed;
    }
}

}  // namespace
