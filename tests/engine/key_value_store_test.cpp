/*
 * Tests the key-value stores, first against a contract that the memory and SQLite versions share,
 * then the SQLite file's own behaviour: reopening, corruption, exclusive use, failed writes and
 * refused files. A SQLite store holds its file from construction to destruction, so many tests put
 * it in an inner block and inspect or reopen the file after that block ends. Refusals arrive as
 * StoreOpenError from the constructor, and failed writes through the OnWriteFailed event and the
 * log.
 */
#include "engine/key_value_store.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log.hpp"
#include "support/failing_vfs.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards (a parameterised suite's name holds a
// slash, so the folder is not named after the test).
using TempDir = test_support::TempFolder;

// Both stores keep the same contract; each test runs on each.
enum class StoreKind { Memory, Sqlite };

// Runs each contract test once for every store kind listed in the suite's instantiation below. A
// new store joins the contract by adding its kind there and a branch in MakeStore.
class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<engine::KeyValueStore> MakeStore() {
        if (GetParam() == StoreKind::Memory) return std::make_unique<engine::MemoryKeyValueStore>();
        return std::make_unique<engine::SqliteKeyValueStore>((dir_.path() / "store.db").string());
    }
    // Outlives the store, which is a local of the test body, so the database is closed before its
    // folder is removed.
    TempDir dir_;
};

TEST_P(KeyValueStoreContract, AbsentKeysReadTheDefault) {
    auto store = MakeStore();
    EXPECT_FALSE(store->HasKey("LEVEL"));
    EXPECT_EQ(store->GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store->GetFloat("TL_MONEY", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("CHALLENGE_LEVELS", "none"), "none");
}

TEST_P(KeyValueStoreContract, ReadsBackWhatWasWrittenAndOverwrites) {
    auto store = MakeStore();
    store->SetInt("LEVEL", 5);
    store->SetInt("LEVEL", 6);
    store->SetFloat("TL_MONEY", 10.75f);
    store->SetString("CHALLENGE_LEVELS", "0|1|2,57");
    // An empty string is a stored value and not an absent key, so the default must not replace it.
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("LEVEL", 1), 6);
    EXPECT_EQ(store->GetFloat("TL_MONEY", 0.0f), 10.75f);
    EXPECT_EQ(store->GetString("CHALLENGE_LEVELS", ""), "0|1|2,57");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_P(KeyValueStoreContract, AValueOfAnotherTypeReadsAsTheDefaultWithAnErrorNamingTheKey) {
    auto store = MakeStore();
    store->SetFloat("TL_MONEY", 3.0f);
    store->SetString("LEVEL", "seven");
    // Capture begins after the writes, so the counts below come from the reads alone: two
    // mismatched reads of TL_MONEY and one of LEVEL.
    engine::LogCapture log;
    EXPECT_EQ(store->GetInt("TL_MONEY", 9), 9);
    EXPECT_EQ(store->GetFloat("LEVEL", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("TL_MONEY", "x"), "x");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"TL_MONEY\""), 2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"LEVEL\""), 1);
    // Nothing stored is lost by a mismatched read.
    EXPECT_EQ(store->GetFloat("TL_MONEY", 0.0f), 3.0f);
    EXPECT_EQ(store->GetString("LEVEL", ""), "seven");
}

// The name function makes test names end in Memory or Sqlite instead of an index.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreContract, ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const ::testing::TestParamInfo<StoreKind>& param) { return param.param == StoreKind::Memory ? "Memory" : "Sqlite"; });

TEST(SqliteKeyValueStore, KeepsEveryValueAcrossClosingAndReopening) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    using namespace std::string_literals;
    // The s suffix builds the string with its full length. Without it the text would end at the
    // embedded zero byte, and the test would not show that the store keeps what follows.
    const std::string text = "multi\nline \"text\" with \xe5\x85\xb3\xe5\x8d\xa1 and a \0 byte"s;
    {
        engine::SqliteKeyValueStore store(path);
        store.SetInt("LEVEL", 42);
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int
        // literal.
        store.SetInt("negative", -2147483647 - 1);
        store.SetFloat("TL_MONEY", 16777216.0f);
        store.SetFloat("fraction", 0.1f);
        store.SetString("text", text);
    }
    engine::SqliteKeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("LEVEL", 1), 42);
    EXPECT_EQ(reopened.GetInt("negative", 0), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("TL_MONEY", 0.0f), 16777216.0f);
    EXPECT_EQ(reopened.GetFloat("fraction", 0.0f), 0.1f);
    EXPECT_EQ(reopened.GetString("text", ""), text);
}

// Runs one statement on the file through SQLite itself and returns the first column of its
// first row, as another program on the device would see it.
std::string RawQuery(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::string result;
    // A statement that yields no row, such as an UPDATE, or a NULL column leaves the result empty.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The column text belongs to the statement, so it is copied before this call frees it. The
    // statement has to go before the connection, which sqlite3_close would otherwise refuse to
    // close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

TEST(SqliteKeyValueStore, UsesWalAndReadsACorruptedRowAsTheDefaultWithAnErrorNamingTheKey) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    {
        engine::SqliteKeyValueStore store(path);
        store.SetInt("LEVEL", 4);
        store.SetInt("Lives", 3);
    }
    // WAL mode is recorded in the database file, so a separate connection still reports it after
    // the store has closed.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");
    // Puts text where the store wrote an integer. Only this row is changed, so Lives must still
    // read as 3.
    RawQuery(path, "UPDATE entries SET value = 'four' WHERE key = 'LEVEL'");

    engine::SqliteKeyValueStore store(path);
    engine::LogCapture log;
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"LEVEL\""), 1);
    EXPECT_EQ(store.GetInt("Lives", 5), 3);
}

TEST(SqliteKeyValueStore, ASecondStoreOnTheFileIsRefusedWhileTheFirstIsOpen) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    {
        engine::SqliteKeyValueStore first(path);
        first.SetInt("LEVEL", 3);
        try {
            engine::SqliteKeyValueStore second(path);
            ADD_FAILURE() << "a second store opened the file";
        } catch (const engine::StoreOpenError& error) {
            EXPECT_NE(std::string(error.what()).find("in use by another program"), std::string::npos) << error.what();
        }
        // The refused attempt must not disturb the first store, which goes on reading and writing.
        EXPECT_EQ(first.GetInt("LEVEL", 1), 3);
        first.SetInt("LEVEL", 4);
    }
    // Once the first store is closed the file opens again, and the 4 shows that the write after
    // the refusal was kept.
    EXPECT_EQ(engine::SqliteKeyValueStore(path).GetInt("LEVEL", 1), 4);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One damaged page is enough: the store refuses the file and changes none of its bytes.
TEST(SqliteKeyValueStore, ADamagedFileIsRefusedAndLeftAsItWas) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    {
        engine::SqliteKeyValueStore store(path);
        // The values alone take 200 * 40 = 8000 bytes, and keys and row overhead push the file
        // past three pages.
        store.WriteTogether([&] {
            for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
        });
    }
    // Read after the store has closed, so the entries are in the main file and not in a
    // write-ahead log beside it.
    std::string bytes = FileBytes(path);
    const std::size_t pageSize = 4096;
    // Also keeps the byte changed below inside the string.
    ASSERT_GT(bytes.size(), 3 * pageSize);
    // Offset 2 * 4096 = 8192 starts the third page, and 0x7f is not a page type SQLite knows.
    bytes[2 * pageSize] = '\x7f';  // the page-type byte of the third page
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    try {
        engine::SqliteKeyValueStore store(path);
        ADD_FAILURE() << "opened a damaged file";
    } catch (const engine::StoreOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    // The comparison is with the damaged bytes, so neither a repair nor any other write may have
    // happened while opening.
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

// A full disk: a write that fails once is tried again and kept; one that fails again is
// reported once with its reason, and the store goes on.
TEST(SqliteKeyValueStore, AFailedWriteIsTriedOnceMoreThenReported) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    // Declared before the store because SQLite picks its VFS when a database is opened, and so
    // that it is destroyed after the store that uses it.
    test_support::FailingVfs vfs;
    engine::SqliteKeyValueStore store(path);
    std::vector<std::string> reported;
    store.OnWriteFailed.Subscribe([&](const std::string& reason) { reported.push_back(reason); });
    engine::LogCapture log;

    // One failure is used up by the first attempt, so the retry succeeds and nothing is reported.
    vfs.FailWrites(1);
    store.SetInt("LEVEL", 2);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 2);
    EXPECT_TRUE(reported.empty());

    // Enough failures to outlast the retry as well. Setting the count to 0 afterwards ends the
    // simulated full disk.
    vfs.FailWrites(1000);
    store.SetFloat("TL_MONEY", 300.0f);
    vfs.FailWrites(0);
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_NE(reported[0].find("\"TL_MONEY\""), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("full"), std::string::npos) << reported[0];
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"TL_MONEY\""), 1);

    store.SetInt("LEVEL", 3);  // the disk has room again
    EXPECT_EQ(store.GetInt("LEVEL", 1), 3);
    // Still the one earlier report: a write that succeeds adds none.
    EXPECT_EQ(reported.size(), 1U);
}

// Values written together reach the file together or not at all, also after a retry.
TEST(SqliteKeyValueStore, ValuesWrittenTogetherAreKeptAllOrNone) {
    TempDir dir;
    const auto path = (dir.path() / "device.db").string();
    test_support::FailingVfs vfs;
    int reported = 0;
    {
        engine::SqliteKeyValueStore store(path);
        store.OnWriteFailed.Subscribe([&](const std::string&) { ++reported; });
        // The failure hits the first attempt at the group, so the retry has to write both values
        // again.
        vfs.FailWrites(1);
        store.WriteTogether([&] {
            store.SetInt("LEVEL", 2);
            store.SetFloat("TL_MONEY", 100.0f);
        });
        EXPECT_EQ(reported, 0);
        vfs.FailWrites(1000);
        engine::LogCapture log;
        store.WriteTogether([&] {
            store.SetInt("LEVEL", 3);
            store.SetFloat("TL_MONEY", 200.0f);
        });
        vfs.FailWrites(0);
        // One report for the whole group, not one for each value in it.
        EXPECT_EQ(reported, 1);
    }
    // A new store reads what reached the file: 2 and 100 from the first group, with neither 3 nor
    // 200 from the failed one.
    engine::SqliteKeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("LEVEL", 1), 2);
    EXPECT_EQ(reopened.GetFloat("TL_MONEY", 0.0f), 100.0f);
}

TEST(SqliteKeyValueStore, RefusesAPathItCannotOpenOrAFileThatIsNotAStore) {
    TempDir dir;
    const auto missingDirectory = (dir.path() / "no-such-dir" / "device.db").string();
    const auto notADatabase = (dir.path() / "notes.txt").string();
    // The text is longer than SQLite's 100-byte header, so the file is refused for its content and
    // not for being too short.
    std::ofstream(notADatabase) << "These are not the bytes of a SQLite database, just some text that is long enough "
                                   "to fill a whole database header and then some.";

    // SQLite creates a missing file but not a missing directory, so the first path cannot be
    // opened.
    for (const auto& path : {missingDirectory, notADatabase, std::string()}) {
        try {
            engine::SqliteKeyValueStore store(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const engine::StoreOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    // The refused file is left as it was.
    std::ifstream in(notADatabase);
    std::string first;
    in >> first;
    EXPECT_EQ(first, "These");
}

}  // namespace
