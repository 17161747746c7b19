#include "app/desktop/label_layout.hpp"

#include <gtest/gtest.h>

namespace {

using desktop::LabelPiece;
using desktop::LayOutLabel;
using desktop::SplitLabel;

// Every character is half the font size wide.
float Measure(const std::string& run) { return 0.5f * 10.0f * static_cast<float>(run.size()); }

TEST(SplitLabel, TheCoinTagBecomesAnIconBetweenTextRuns) {
    const auto lines = SplitLabel("100 <sprite=0> x");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0].kind, LabelPiece::Kind::Text);
    // The spaces beside the tag stay with the text runs; trimming them would close the gap around
    // the icon.
    EXPECT_EQ(lines[0][0].text, "100 ");
    EXPECT_EQ(lines[0][1].kind, LabelPiece::Kind::Icon);
    EXPECT_EQ(lines[0][2].text, " x");
}

TEST(SplitLabel, LineBreaksAndAnUnclosedTag) {
    const auto lines = SplitLabel("<sprite=0>5\n关卡12 <sprite=0");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].kind, LabelPiece::Kind::Icon);
    EXPECT_EQ(lines[0][1].text, "5");
    ASSERT_EQ(lines[1].size(), 1u);
    // Without its closing bracket the tag is ordinary text, so the line remains one piece.
    EXPECT_EQ(lines[1][0].text, "关卡12 <sprite=0");
}

TEST(LayOutLabel, CentresTheLineInTheRectangle) {
    const engine::Rect rect{{0.0f, 0.0f}, {200.0f, 40.0f}};
    const auto layout = LayOutLabel("abcd<sprite=0>", rect, 10.0f, Measure);
    EXPECT_FLOAT_EQ(layout.scale, 1.0f);
    ASSERT_EQ(layout.pieces.size(), 2u);
    // 20 units of text and a 9-unit icon, centred on x = 100.
    EXPECT_FLOAT_EQ(layout.pieces[0].box.min.x, 100.0f - 14.5f);
    EXPECT_FLOAT_EQ(layout.pieces[0].box.max.x, layout.pieces[1].box.min.x);
    EXPECT_FLOAT_EQ(layout.pieces[1].box.max.x, 100.0f + 14.5f);
    EXPECT_FLOAT_EQ(layout.pieces[0].box.Center().y, 20.0f);
    EXPECT_FLOAT_EQ(layout.pieces[1].box.Center().y, 20.0f);
}

TEST(LayOutLabel, ShrinksAWideTextToFitAndStacksLinesDownwards) {
    // The rectangle is 20 wide, while the longer line measures 8 * 5 = 40.
    const engine::Rect rect{{-10.0f, -50.0f}, {10.0f, 50.0f}};
    const auto layout = LayOutLabel("abcdefgh\nab", rect, 10.0f, Measure);
    EXPECT_FLOAT_EQ(layout.scale, 0.5f);  // 40 units wide into 20
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(layout.pieces[0].box.min.x, -10.0f);
    EXPECT_FLOAT_EQ(layout.pieces[0].box.max.x, 10.0f);
    // The y axis points up, so the first line must lie above the second; the small slack allows
    // for rounding.
    EXPECT_GT(layout.pieces[0].box.min.y, layout.pieces[1].box.max.y - 1e-4f);
}

TEST(LayOutLabel, AZeroRectangleCentresWithoutShrinking) {
    const auto layout = LayOutLabel("abcdefgh", engine::Rect{}, 10.0f, Measure);
    EXPECT_FLOAT_EQ(layout.scale, 1.0f);
    ASSERT_EQ(layout.pieces.size(), 1u);
    // The 40-unit line is centred on x = 0 and so starts at -20. Fitting it into a width of zero
    // would have scaled it to nothing.
    EXPECT_FLOAT_EQ(layout.pieces[0].box.min.x, -20.0f);
}

}  // namespace
