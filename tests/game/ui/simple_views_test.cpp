/*
 * Drives two popup views and a progress bar inside a scene and checks what they display and how
 * often their callbacks run. Each test wires the component's public fields, calls Show or Render,
 * and then taps or clicks. Fades and the close delay pass on the scene's own clock, which the
 * fixture advances frame by frame, so no test waits in real time.
 */
#include "game/ui/simple_view.hpp"

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/ui/simple_progress_bar.hpp"
#include "game/ui/simple_rewarded_offer_view.hpp"

namespace {

using Game::Scripts::UI::SimpleRewardedOfferView;
using Game::Scripts::UI::SimpleView;

constexpr float kFrame = 1.0f / 60.0f;

struct ViewsTest : ::testing::Test {
    engine::Scene scene;

    // Runs whole frames until the target time is reached, so it can overshoot by about one frame.
    // Waits that must end before a deadline need more room than that: 2.9 s against a delay of 3 s
    // leaves 0.1 s.
    void RunFor(double seconds) {
        const double end = scene.clock().realTime() + seconds;
        while (scene.clock().realTime() < end) scene.Tick(kFrame);
    }
    engine::Button& AddButton(engine::Node& parent, const char* name) {
        return scene.CreateNode(name, &parent).AddComponent<engine::Button>();
    }
};

TEST_F(ViewsTest, SimpleViewFadesInTakesTapsAtOnceAndRunsItsActionOncePerShow) {
    engine::Node& node = scene.CreateNode("View");
    auto& fader = node.AddComponent<engine::GroupFader>();
    auto& view = node.AddComponent<SimpleView>();
    // Hidden beforehand, so the next check proves that Show itself activates the node.
    node.SetActive(false);

    int taps = 0;
    // The second argument decides whether a tap also closes the view: true here, false in the
    // second round below.
    view.Show([&] { ++taps; }, true);
    EXPECT_TRUE(node.activeSelf());
    EXPECT_EQ(fader.alpha, 0.0f);
    view.HandleTapped();  // during the fade
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(node.activeSelf());

    // Staying up after a tap, the view still runs its action once.
    view.Show([&] { ++taps; }, false);
    RunFor(0.3);
    EXPECT_EQ(fader.alpha, 1.0f);
    view.HandleTapped();
    view.HandleTapped();
    // Show armed the action again, which takes the count from 1 to 2; the second of the two taps
    // adds nothing.
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(node.activeSelf());
}

TEST_F(ViewsTest, RewardedOfferShowsTheOfferAtOnceAndAnswersCloseOnlyAfterTheDelay) {
    engine::Node& node = scene.CreateNode("Offer");
    node.AddComponent<engine::GroupFader>();
    auto& view = node.AddComponent<SimpleRewardedOfferView>();
    view.AcceptOffer = &AddButton(node, "Accept");
    view.Close = &AddButton(node, "Close");
    view.CloseLabel = &scene.CreateNode("CloseLabel", &view.Close->node());
    scene.Tick(kFrame);

    int offers = 0;
    int closes = 0;
    view.Show(3.0f, [&] { ++offers; }, [&] { ++closes; });
    EXPECT_TRUE(view.AcceptOffer->node().activeSelf());
    // At 2.9 s the delay of 3 s is still running, so the click is dropped. Another 0.2 s brings
    // the total to about 3.1 s, and the same click works.
    RunFor(2.9);
    EXPECT_FALSE(view.CloseLabel->activeSelf());
    view.Close->Click();
    EXPECT_EQ(closes, 0);
    RunFor(0.2);
    EXPECT_TRUE(view.CloseLabel->activeSelf());
    view.Close->Click();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(node.activeSelf());

    // Shown again, the earlier delay no longer opens the close button; the accepted offer
    // runs once and closes the view.
    view.Show(3.0f, [&] { ++offers; }, [&] { ++closes; });
    RunFor(1.0);
    view.Show(3.0f, [&] { ++offers; }, [&] { ++closes; });
    // Now 3.5 s have passed since the earlier Show but only 2.5 s since the latest one. A delay
    // left over from the earlier call would already have revealed the label.
    RunFor(2.5);
    EXPECT_FALSE(view.CloseLabel->activeSelf());
    view.AcceptOffer->Click();
    view.AcceptOffer->Click();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(node.activeSelf());
    // This passes the 3 s mark of the latest Show as well, to prove that an accepted offer does
    // not lead to a late close callback.
    RunFor(1.0);
    EXPECT_EQ(closes, 1);

    // No delay, or no offer: the accept button hides.
    view.Show(0.0f, [&] { ++offers; }, [&] { ++closes; });
    EXPECT_FALSE(view.AcceptOffer->node().activeSelf());
    view.Show(3.0f, nullptr, [&] { ++closes; });
    EXPECT_FALSE(view.AcceptOffer->node().activeSelf());
}

TEST_F(ViewsTest, ProgressBarFillsToTheFractionAndCounts) {
    engine::Node& node = scene.CreateNode("Bar");
    auto& bar = node.AddComponent<Game::Scripts::View::SimpleProgressBar>();
    bar.Fill = &scene.CreateNode("Fill", &node).AddComponent<engine::Image>();
    bar.Label = &scene.CreateNode("Label", &node).AddComponent<engine::Label>();
    bar.Render(4, 10);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, 0.4f);
    EXPECT_EQ(bar.Label->Text(), "4/10");
    // A total of zero has no fraction to compute; the bar counts as full.
    bar.Render(0, 0);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount, 1.0f);
}

}  // namespace
