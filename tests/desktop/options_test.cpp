#include "app/desktop/options.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::optional<int> Parse(std::vector<const char*> args, desktop::Options& options) {
    args.insert(args.begin(), "kerbside");
    return desktop::ParseOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(Options, DefaultsToAPortraitWindowThatRunsUntilClosed) {
    desktop::Options options;
    EXPECT_FALSE(Parse({}, options));
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.save);
    EXPECT_FALSE(options.screenshot);
    EXPECT_EQ(options.dataDir, KERBSIDE_CONTENT_DIR);
}

TEST(Options, ReadsEveryOption) {
    desktop::Options options;
    EXPECT_FALSE(Parse({"--data-dir", "/", "--save", "/tmp/s.sqlite3", "--width", "300", "--height", "600",
                        "--frames", "120", "--screenshot", "/tmp/shot.png"},
                       options));
    EXPECT_EQ(options.dataDir, "/");
    EXPECT_EQ(options.save, "/tmp/s.sqlite3");
    EXPECT_EQ(options.width, 300);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "/tmp/shot.png");
}

TEST(Options, BadArgumentsStopWithAnErrorCode) {
    for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
             {"--frames", "0"},
             {"--screenshot", "shot.jpg"},
             {"--data-dir", "/no/such/dir"},
             {"--remote-config", "/no/such/file.json"},
             {"--width", "ten"},
             {"--unknown"},
         }) {
        desktop::Options options;
        const auto code = Parse(bad, options);
        ASSERT_TRUE(code) << bad.front();
        EXPECT_NE(*code, 0) << bad.front();
    }
    desktop::Options options;
    EXPECT_EQ(Parse({"--help"}, options), 0);
}

}  // namespace
