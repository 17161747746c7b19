/*
 * Checks how a sound type is turned into a played clip. The service searches its table for the
 * first row of the requested type, then either plays that row's clip at the given volume or logs
 * one line saying why it can't. Before playing it consults the muted flag, which lives in the
 * key-value store. Adding the component also registers it, so it can be fetched through its
 * interface.
 */
#include "library/services/sound_api.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"

namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Sound::ISoundAPI;
using Tallowin::Library::Sound::SoundAPI;
using Tallowin::Library::Sound::SoundEffect;
using Tallowin::Library::Sound::SoundType;

// A null clip leaves the row's AudioClip as default-constructed, which stands for a row with no
// clip assigned.
SoundEffect Row(SoundType type, const char* clip) {
    SoundEffect effect;
    effect.SoundType = type;
    if (clip) effect.AudioClip = engine::AudioClip{clip};
    return effect;
}

class SoundAPITest : public ::testing::Test {
protected:
    SoundAPITest() { ServiceLocator::ResetForTests(); }
    ~SoundAPITest() override { ServiceLocator::ResetForTests(); }

    // Returns what the locator holds instead of the new component, so each test using this also
    // proves the registration.
    ISoundAPI& AddSound(std::vector<SoundEffect> table) {
        scene.CreateNode("sound").AddComponent<SoundAPI>(audio, store, std::move(table));
        return ServiceLocator::Get<ISoundAPI>();
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& play : audio.Plays()) clips.push_back(play.clip);
        return clips;
    }

    engine::MemoryKeyValueStore store;
    engine::RecordingAudioOutput audio;
    engine::Scene scene;
};

TEST_F(SoundAPITest, PlaysTheFirstRowOfTheTypeOrLogsWhyNot) {
    struct Case {
        const char* name;
        std::vector<SoundEffect> table;
        SoundType type;
        std::vector<std::string> played;
        std::string logged;
    };
    // The first matching row decides alone: if it has no clip, a later row of the same type is not
    // tried. A value outside the enumeration is logged by its number, as it has no name to print.
    const std::vector<Case> cases = {
        {"first of two rows", {Row(SoundType::Move, "step"), Row(SoundType::Move, "other")}, SoundType::Move,
         {"step"}, ""},
        {"other rows skipped", {Row(SoundType::BusLeave, "horn"), Row(SoundType::LevelComplete, "fanfare")},
         SoundType::LevelComplete, {"fanfare"}, ""},
        {"first row without a clip", {Row(SoundType::Move, nullptr), Row(SoundType::Move, "step")}, SoundType::Move,
         {}, "The audio clip for Move is not found."},
        {"no row", {Row(SoundType::Move, "step")}, SoundType::BusLeave, {},
         "The sound type BusLeave is not recognized."},
        {"outside the enumeration", {Row(SoundType::Move, "step")}, static_cast<SoundType>(7), {},
         "The sound type 7 is not recognized."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceLocator::ResetForTests();
        // Declared before the scene so that it outlives the sound component, and new in each pass
        // so plays do not add up across cases.
        engine::RecordingAudioOutput caseAudio;
        engine::Scene caseScene;
        auto& sound = caseScene.CreateNode("sound").AddComponent<SoundAPI>(caseAudio, store, c.table);
        // Capture starts after the component is added, so only lines from PlaySFX are counted.
        engine::LogCapture log;
        sound.PlaySFX(c.type, 1.0f);
        std::vector<std::string> played;
        for (const auto& play : caseAudio.Plays()) played.push_back(play.clip);
        EXPECT_EQ(played, c.played);
        if (c.logged.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text, c.logged);
        }
    }
}

TEST_F(SoundAPITest, OneShotsOverlapAtTheirVolume) {
    ISoundAPI& sound = AddSound({Row(SoundType::Move, "step"), Row(SoundType::BusLeave, "horn")});
    sound.PlaySFX(SoundType::Move, 1.0f);
    sound.PlaySFX(SoundType::BusLeave, 0.5f);
    sound.PlaySFX(SoundType::Move, 1.0f);
    // A repeated sound is neither dropped nor merged: three calls give three plays, in call order.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"step", "horn", "step"}));
    EXPECT_EQ(audio.Plays()[1].volume, 0.5f);
}

TEST_F(SoundAPITest, MutedLivesInTheStoreAndSilencesEffects) {
    ISoundAPI& sound = AddSound({Row(SoundType::Move, "step")});
    // The tests read the flag from the concrete class, while switching it goes through the
    // interface.
    auto& api = dynamic_cast<SoundAPI&>(sound);
    EXPECT_FALSE(api.Muted());
    EXPECT_FALSE(store.HasKey("muted"));

    // The first switch goes from a missing key, read as not muted, to a stored 1. The next one
    // stores 0 and does not remove the key.
    sound.SwitchMuted();
    EXPECT_EQ(store.GetInt("muted", -1), 1);
    sound.PlaySFX(SoundType::Move, 1.0f);
    EXPECT_TRUE(audio.Plays().empty());

    sound.SwitchMuted();
    EXPECT_EQ(store.GetInt("muted", -1), 0);
    // MuteAudio sets the given state outright, where SwitchMuted flips the current one.
    sound.MuteAudio(true);
    EXPECT_TRUE(api.Muted());
    sound.MuteAudio(false);
    EXPECT_EQ(store.GetInt("muted", -1), 0);

    // Written straight to the store after the service was created, so the flag must be read again
    // at each play. The single clip recorded is this one, as the earlier call was muted.
    store.SetInt("muted", 2);  // only 1 means muted
    sound.PlaySFX(SoundType::Move, 1.0f);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"step"});
}

}  // namespace
