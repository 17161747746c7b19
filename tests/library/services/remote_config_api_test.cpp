/*
 * Checks typed access to remote settings through a static API. A record is parsed from JSON on its
 * first successful read and then shared by later readers of that key, while plain numbers are
 * fetched afresh. When nothing usable is there, the caller's own default comes back and is not
 * cached. Source and cache are static, so each test starts and ends with a reset.
 */
#include "library/services/remote_config_api.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/remote_config_source.hpp"

namespace {

using Tallowin::Library::Config::RemoteConfigAPI;

// A record shaped like the level-completed popup's: its constructor gives zeros, while the
// callers' built-in default gives 15 and 2.
struct PopupRecord {
    int ShowSpinnerAfterLevel = 0;
    float DelayDecline = 0.0f;
};
// With this macro, members absent from the JSON are taken from a default-constructed record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PopupRecord, ShowSpinnerAfterLevel, DelayDecline)

struct OtherRecord {
    int value = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OtherRecord, value)

constexpr const char* kKey = "LEVEL_COMPLETED_POPUP";

class RemoteConfigAPITest : public ::testing::Test {
protected:
    RemoteConfigAPITest() {
        RemoteConfigAPI::ResetForTests();
        RemoteConfigAPI::SetSource(&remote);
    }
    // The reset runs before the remote member is destroyed, so the API is not left with a stale
    // source from this fixture.
    ~RemoteConfigAPITest() override { RemoteConfigAPI::ResetForTests(); }

    static std::shared_ptr<PopupRecord> Default() { return std::make_shared<PopupRecord>(PopupRecord{15, 2.0f}); }

    engine::MemoryRemoteConfigSource remote;
};

TEST_F(RemoteConfigAPITest, EmptyTextGivesEachCallersDefaultUntilAValueArrivesThenOneSharedRecord) {
    const auto a = Default();
    const auto b = std::make_shared<PopupRecord>(PopupRecord{1, 1.0f});
    // Comparing shared pointers tests identity: the very object passed in must come back, not an
    // equal copy.
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, a), a);  // absent
    remote.Set(kKey, "");
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, b), b);  // empty: asked again, not cached

    remote.Set(kKey, R"({"ShowSpinnerAfterLevel": 20, "DelayDecline": 2.5})");
    const auto parsed = RemoteConfigAPI::Get(kKey, a);
    ASSERT_NE(parsed, a);
    EXPECT_EQ(parsed->ShowSpinnerAfterLevel, 20);
    EXPECT_EQ(parsed->DelayDecline, 2.5f);

    // Later changes of the remote value are not seen; every reader shares the object.
    remote.Set(kKey, R"({"ShowSpinnerAfterLevel": 99})");
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, b), parsed);
    // Writing through one reader's pointer changes what the others see, so callers must treat the
    // record as shared state.
    parsed->ShowSpinnerAfterLevel = 21;
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, a)->ShowSpinnerAfterLevel, 21);
}

TEST_F(RemoteConfigAPITest, AMissingMemberKeepsTheRecordsConstructorValueNotTheDefaults) {
    remote.Set(kKey, R"({"DelayDecline": 3})");
    // The default is used whole or not at all: once the text parses, the absent member is 0, not
    // 15.
    const auto record = RemoteConfigAPI::Get(kKey, Default());
    EXPECT_EQ(record->DelayDecline, 3.0f);
    EXPECT_EQ(record->ShowSpinnerAfterLevel, 0);
}

TEST_F(RemoteConfigAPITest, UnreadableTextGivesTheDefaultWithOneErrorNamingTheKeyAndCachesNothing) {
    // The four texts are broken JSON, a member of the wrong type, an array and a bare number. None
    // of them is accepted in part.
    for (const char* text : {"{not json", R"({"ShowSpinnerAfterLevel": "many"})", "[1, 2]", "7"}) {
        // Without this reset the record cached at the end of the previous pass would be returned,
        // and the bad text would not be parsed.
        RemoteConfigAPI::ResetForTests();
        RemoteConfigAPI::SetSource(&remote);
        remote.Set(kKey, text);
        const auto fallback = Default();
        engine::LogCapture log;
        EXPECT_EQ(RemoteConfigAPI::Get(kKey, fallback), fallback) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"LEVEL_COMPLETED_POPUP\""), 1) << text;

        // A good value after the failure must be picked up, which shows the failed read left the
        // key open.
        remote.Set(kKey, R"({"ShowSpinnerAfterLevel": 4})");
        EXPECT_EQ(RemoteConfigAPI::Get(kKey, fallback)->ShowSpinnerAfterLevel, 4) << text;
    }
}

TEST_F(RemoteConfigAPITest, AKeyAlreadyReadAsAnotherRecordGivesTheDefaultWithAnError) {
    remote.Set(kKey, R"({"ShowSpinnerAfterLevel": 4})");
    // This read fixes the record type for the key. Asking for another type later cannot reuse the
    // cached object, so that caller gets its default back.
    RemoteConfigAPI::Get(kKey, Default());
    const auto fallback = std::make_shared<OtherRecord>();
    engine::LogCapture log;
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, fallback), fallback);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"LEVEL_COMPLETED_POPUP\""), 1);
}

TEST_F(RemoteConfigAPITest, NumbersAreReadLiveOnEveryCall) {
    // The key is unset at first, so the default of 50 is returned; it must not stick once a value
    // exists.
    EXPECT_EQ(RemoteConfigAPI::GetInt("Undo_Price", 50), 50);
    remote.SetInt("Undo_Price", 70);
    EXPECT_EQ(RemoteConfigAPI::GetInt("Undo_Price", 50), 70);
    remote.SetInt("Undo_Price", 80);
    EXPECT_EQ(RemoteConfigAPI::GetInt("Undo_Price", 50), 80);

    EXPECT_EQ(RemoteConfigAPI::GetFloat("TOUCH_AREA", 2.0f), 2.0f);
    remote.SetFloat("TOUCH_AREA", 1.25f);
    EXPECT_EQ(RemoteConfigAPI::GetFloat("TOUCH_AREA", 2.0f), 1.25f);
}

TEST_F(RemoteConfigAPITest, WithoutASourceEveryReadGivesItsDefault) {
    RemoteConfigAPI::SetSource(nullptr);
    const auto fallback = Default();
    EXPECT_EQ(RemoteConfigAPI::Get(kKey, fallback), fallback);
    EXPECT_EQ(RemoteConfigAPI::GetInt("MAX_LIVES", 5), 5);
    EXPECT_EQ(RemoteConfigAPI::GetFloat("NO_THANKS_DELAY", 3.0f), 3.0f);
}

}  // namespace
