/*
 * Builds each sound by adding tones and noise into one growing buffer of floats. SynthesizeClip
 * reduces the name to a key, picks a recipe such as Move or Coin, and clamps the finished mix. The
 * recipes place their notes by start time through AddTone and AddRumble, which add to what is
 * already there, so notes may overlap and their order does not matter. Nothing is kept between
 * calls, and the same name gives the same samples.
 */
#include "app/desktop/synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace desktop {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Keeps letters and digits only, in lower case: "Bus_Leave" becomes "busleave". The casts to
// unsigned char are needed because the cctype functions are undefined for negative char values.
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Rounds down to whole samples: 0.025 s is 1102.5 samples and gives 1102.
std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

// Adds a tone gliding from f0 to f1 Hz, starting at `start` s for `length` s, with a quick
// attack and an exponential decay; `harmonics` adds the octave and the twelfth.
void AddTone(std::vector<float>& clip, float start, float length, float f0, float f1, float gain, bool harmonics) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    // Grows the clip with silence when the tone runs past its end and never shortens it, so
    // earlier notes stay whole.
    if (clip.size() < first + count) clip.resize(first + count, 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const float frequency = f0 + (f1 - f0) * progress;
        // The phase is summed step by step instead of computed from time, so the wave stays
        // continuous while the frequency glides.
        phase += kTwoPi * frequency / kSampleRate;
        // Rises from 0 to 1 over 5 ms, about 220 samples; starting at full level would be heard as
        // a click.
        const float attack = std::min(1.0f, t / 0.005f);
        // The exponential alone would still be at about 0.018 at the end; the factor (1 -
        // progress) brings it down to zero, so the tone does not stop with a click.
        const float envelope = attack * std::exp(-4.0f * progress) * (1.0f - progress);
        float wave = std::sin(phase);
        if (harmonics) wave += 0.35f * std::sin(2.0f * phase) + 0.15f * std::sin(3.0f * phase);
        clip[first + i] += gain * envelope * wave;
    }
}

// Low filtered noise: the bus engine pulling away.
void AddRumble(std::vector<float>& clip, float start, float length, float gain) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    if (clip.size() < first + count) clip.resize(first + count, 0.0f);
    // A fixed seed makes the noise the same on each call.
    unsigned state = 0x2545F491u;
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // A linear congruential step that relies on unsigned arithmetic wrapping around.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator, and scales the other 24
        // to the range from -1 up to just below 1.
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // A one-pole low-pass filter: each sample moves 2% of the way to the noise, which at 44100
        // Hz keeps mostly what lies below about 140 Hz.
        low += 0.02f * (noise - low);
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const float envelope = std::sin(3.14159265f * progress);
        // Swings the level between 0.4 and 1.0, 28 times a second.
        const float throb = 0.7f + 0.3f * std::sin(kTwoPi * 28.0f * static_cast<float>(i) / kSampleRate);
        // The filter removes most of the noise's level; the factor 8 brings it back up.
        clip[first + i] += gain * envelope * throb * low * 8.0f;
    }
}

std::vector<float> Move() {
    std::vector<float> clip;
    AddTone(clip, 0.0f, 0.09f, 520.0f, 880.0f, 0.45f, false);
    return clip;
}

std::vector<float> BusLeave() {
    std::vector<float> clip;
    AddTone(clip, 0.0f, 0.16f, 392.0f, 392.0f, 0.3f, true);
    AddTone(clip, 0.18f, 0.22f, 330.0f, 330.0f, 0.3f, true);
    // The rumble runs for 0.7 s under both notes, which end at 0.16 s and 0.40 s, and so sets the
    // length of the clip.
    AddRumble(clip, 0.0f, 0.7f, 0.35f);
    return clip;
}

std::vector<float> LevelComplete() {
    std::vector<float> clip;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.11 s apart but last 0.22 s, so each rings into the next; the last starts at
    // 0.33 s and is held for 0.6 s, to 0.93 s.
    for (int i = 0; i < 4; ++i) AddTone(clip, 0.11f * static_cast<float>(i), i == 3 ? 0.6f : 0.22f, notes[i], notes[i], 0.32f, true);
    return clip;
}

std::vector<float> Coin() {
    std::vector<float> clip;
    AddTone(clip, 0.0f, 0.07f, 1318.5f, 1318.5f, 0.3f, false);
    // Starts 0.01 s before the first note ends, so there is no gap between them.
    AddTone(clip, 0.06f, 0.2f, 1760.0f, 1760.0f, 0.3f, false);
    return clip;
}

std::vector<float> Click() {
    std::vector<float> clip;
    AddTone(clip, 0.0f, 0.025f, 1400.0f, 700.0f, 0.25f, false);
    return clip;
}

}  // namespace

std::vector<float> SynthesizeClip(std::string_view name) {
    const std::string key = Normalise(name);
    std::vector<float> clip;
    if (key == "move" || key == "tap") clip = Move();
    else if (key == "busleave") clip = BusLeave();
    else if (key == "levelcomplete" || key == "win") clip = LevelComplete();
    else if (key == "coin" || key == "coins") clip = Coin();
    else clip = Click();
    // Overlapping notes and harmonics add up and can pass 1, so the limit is applied once, to the
    // whole mix.
    for (float& sample : clip) sample = std::clamp(sample, -1.0f, 1.0f);
    return clip;
}

}  // namespace desktop
