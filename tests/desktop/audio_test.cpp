/*
 * Checks synthesised clips by their peak and length, and the mixer by the exact samples it writes.
 * Constant-valued clips make each expected output a sum that can be worked out by hand. The mixer
 * tests depend on call order, since each Mix carries the playing voices on from where the last one
 * stopped.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/mixer.hpp"
#include "app/desktop/synth.hpp"

namespace {

using desktop::Mixer;
using desktop::SynthesizeClip;

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(Synth, TheGamesClipsAreAudibleDistinctAndInRange) {
    const auto move = SynthesizeClip("move");
    const auto busLeave = SynthesizeClip("bus_leave");
    const auto levelComplete = SynthesizeClip("level_complete");
    for (const auto* clip : {&move, &busLeave, &levelComplete}) {
        EXPECT_GT(Peak(*clip), 0.05f);
        EXPECT_LE(Peak(*clip), 1.0f);
    }
    EXPECT_NE(move, busLeave);
    EXPECT_NE(busLeave, levelComplete);
    // A win fanfare lasts longer than a footstep blip.
    EXPECT_GT(levelComplete.size(), 3 * move.size());
}

TEST(Synth, NamesMatchWithoutCaseOrSeparatorsAndUnknownOnesClickSoftly) {
    EXPECT_EQ(SynthesizeClip("BusLeave"), SynthesizeClip("bus_leave"));
    EXPECT_EQ(SynthesizeClip("Level Complete"), SynthesizeClip("level-complete"));
    const auto click = SynthesizeClip("no such clip");
    EXPECT_FALSE(click.empty());
    // At most a twentieth of a second of samples, taking kSampleRate as samples per second.
    EXPECT_LT(click.size(), static_cast<std::size_t>(desktop::kSampleRate / 20));
    EXPECT_LT(Peak(click), Peak(SynthesizeClip("move")));
}

desktop::ClipSamples Constant(float value, std::size_t length) {
    return std::make_shared<const std::vector<float>>(length, value);
}

TEST(Mixer, OneShotsOverlapAndFinish) {
    Mixer mixer;
    mixer.Play(Constant(0.25f, 4), 1.0f);
    mixer.Play(Constant(0.5f, 2), 0.5f);
    std::vector<float> out(3);
    mixer.Mix(out.data(), out.size());
    // 0.25 * 1.0 + 0.5 * 0.5 = 0.5 while both clips play; the third sample has only the first clip
    // left.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    // The same buffer still holds the last mix, so the 0 in out[1] shows that Mix overwrites
    // rather than adds.
    mixer.Mix(out.data(), out.size());
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(Mixer, GlobalVolumeScalesEverythingAndTheSumIsClipped) {
    Mixer mixer;
    for (int i = 0; i < 3; ++i) mixer.Play(Constant(0.6f, 2), 1.0f);
    std::vector<float> out(2);
    mixer.SetGlobalVolume(0.0f);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.SetGlobalVolume(1.0f);
    mixer.Mix(out.data(), 1);
    // Three voices at 0.6 sum to 1.8, which is held at 1.0.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(Mixer, AFullMixerDropsTheOldestVoice) {
    Mixer mixer;
    mixer.Play(Constant(1.0f, 100), 1.0f);
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.Play(Constant(0.01f, 100), 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    std::vector<float> out(1);
    mixer.Mix(out.data(), 1);
    // Had a quiet voice been dropped instead of the loud first one, the output would be near 1.
    EXPECT_NEAR(out[0], 0.01f * static_cast<float>(Mixer::kMaxVoices), 1e-5f);
}

}  // namespace
