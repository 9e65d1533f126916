/*
 * Runs the preference store against real SQLite files: values written and reopened, files that are
 * damaged, hold foreign data or are locked, and the static facade in front of the running engine's
 * store. The fixture gives each test a folder of its own and an empty log. Tests prepare prefs.db
 * through plain file writes or a second SQLite connection, then open a store on the folder and
 * compare its values, the log counts and the files left behind. Scopes matter: a store is closed
 * at the end of its block before another one opens the same file.
 */
#include "engine/core/files.hpp"
#include "engine/prefs/pref_store.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::Prefs;

namespace {

class PrefStoreTest : public ::testing::Test {
public:
    // The log outlives a single test, and the tests compare exact counts of messages, so lines
    // left by an earlier test would break them.
    void SetUp() override { engine::log::clear(); }

    std::string file() const { return (fs::path(dir_) / "prefs.db").string(); }
    // A file that cannot be read gives an empty string, so comparisons with its bytes fail instead
    // of throwing.
    static std::string readAll(const std::string& path) { return engine::readFile(path).value_or(""); }
    static void writeAll(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A database with our table and enough rows to span several pages.
    void makeDatabase(const char* extraSql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // Each key is 'key', the row number and 80 times 'x', so 84 to 86 bytes; 400 of them take
        // over 33,000 bytes, more than eight pages of 4096.
        std::string sql =
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO prefs SELECT 'key' || i || printf('%.80c', 'x'), 'int', i FROM n;";
        // Runs after the rows are in, so the extra statements can alter the filled table.
        sql += extraSql;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    testsupport::TempFolder tmp_{"prefs-test"};
    const std::string dir_ = tmp_.str();
};

TEST_F(PrefStoreTest, ValuesSurviveReopenAndKeepTheirKind) {
    {
        PrefStore s(dir_);
        EXPECT_TRUE(s.persistent());
        s.setInt("levelPassed", 7);
        s.setFloat("buttonTran", 0.2f);
        s.setInt("Coins", 10);
        s.setFloat("Coins", 1.5f);  // a key changes kind when written as the other kind
        s.setInt("Coins", -40);
    }
    PrefStore s(dir_);
    EXPECT_EQ(s.getInt("levelPassed", 0), 7);
    // Exact equality is meant: the decimal 0.2 in the file must turn back into the very float that
    // was written.
    EXPECT_EQ(s.getFloat("buttonTran", 0.0f), 0.2f);
    EXPECT_EQ(s.getInt("Coins", 0), -40);
    // Read as the other kind, or absent: the default.
    EXPECT_EQ(s.getFloat("levelPassed", 9.5f), 9.5f);
    EXPECT_EQ(s.getInt("buttonTran", 3), 3);
    EXPECT_EQ(s.getInt("sound", 4), 4);
    EXPECT_TRUE(s.hasKey("buttonTran"));
    EXPECT_FALSE(s.hasKey("sound"));
    // Reals are kept in their shortest decimal form, so the report shows what was written.
    EXPECT_EQ(s.all().dump(), R"({"Coins":-40,"buttonTran":0.2,"levelPassed":7})");
    EXPECT_EQ(engine::log::count("", engine::log::Level::Error), 0);
}

TEST_F(PrefStoreTest, DamagedFileIsReportedMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(PrefStoreTest&)> damage;
    };
    std::vector<Case> cases = {
        {"not a database", [](PrefStoreTest& t) { writeAll(t.file(), std::string(3000, 'z')); }},
        {"corrupt page",
         [](PrefStoreTest& t) {
             t.makeDatabase("");
             std::string bytes = readAll(t.file());
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4196 to 8191, inside the second page. The first page, with the
             // file header and the table definitions, stays whole, so the file still looks like a
             // database and the damage shows only when its content is read.
             for (size_t i = 4096 + 100; i < 2 * 4096; ++i) bytes[i] = '\x5a';
             writeAll(t.file(), bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh folder, the second case would find the first one's prefs.db, and
        // creating the table would fail.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::log::clear();
        c.damage(*this);
        // Taken after the damage and before the store opens, since the file set aside must equal
        // the damaged bytes, not the healthy ones.
        std::string original = readAll(file());
        // A file left over from an earlier damage is never overwritten.
        writeAll(file() + ".damaged-1", "earlier");
        {
            PrefStore s(dir_);
            // One error in all, and the two counts below are also one, so the same message must
            // name the file and say that it is damaged.
            ASSERT_EQ(engine::log::count("", engine::log::Level::Error), 1);
            EXPECT_EQ(engine::log::count(file(), engine::log::Level::Error), 1);
            EXPECT_EQ(engine::log::count("damaged", engine::log::Level::Error), 1);
            EXPECT_EQ(readAll(file() + ".damaged-1"), "earlier");
            // The name ending in 1 is taken, so the damaged file gets the next free number.
            EXPECT_EQ(readAll(file() + ".damaged-2"), original);
            EXPECT_EQ(s.all(), nlohmann::json::object());
            s.setInt("sfx", 1);
        }
        engine::log::clear();
        // A second opening without errors shows that the replacement is a sound database which
        // kept the new value.
        PrefStore again(dir_);
        EXPECT_EQ(again.getInt("sfx", 0), 1);
        EXPECT_EQ(engine::log::count("", engine::log::Level::Error), 0);
    }
}

TEST_F(PrefStoreTest, OneExtraTableSetsTheWholeStoreAside) {
    // Another table in the file, extra columns, keys of no one's and values of the wrong type
    // made the whole valid store count as damaged, or read 'notanumber' as 0 without a word.
    makeDatabase(
        "CREATE TABLE notes(text); INSERT INTO notes VALUES('kept');"
        "ALTER TABLE prefs ADD COLUMN since DEFAULT 0;"
        "INSERT INTO prefs(key, kind, value) VALUES('Coins', 'int', 'notanumber'), ('volume', 'real', x'00'),"
        "('odd', 'text', 'x'), ('sfx', 'int', 1)");
    {
        PrefStore s(dir_);
        EXPECT_EQ(s.problem(), "");
        // The table has 404 rows; 'Coins', 'volume' and 'odd' are passed over, which leaves 401.
        EXPECT_EQ(s.all().size(), 401u) << "the 400 rows of the table and sfx";
        EXPECT_EQ(s.getInt("sfx", 0), 1);
        EXPECT_EQ(s.getInt("Coins", -1), -1) << "a value of the wrong type reads as absent";
        for (const char* key : {"'Coins' holds 'notanumber'", "'volume'", "'odd'"})
            EXPECT_EQ(engine::log::count(key, engine::log::Level::Warning), 1) << key;
        EXPECT_EQ(engine::log::count("", engine::log::Level::Error), 0);
        s.setInt("levelPassed", 3);
    }
    EXPECT_FALSE(fs::exists(file() + ".damaged-1"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    int rows = 0;
    // The callback counts rows and must return 0, as any other value makes sqlite3_exec stop. The
    // two rows are 'kept' from notes and the 'x' stored under 'odd'.
    sqlite3_exec(db, "SELECT text FROM notes UNION ALL SELECT value FROM prefs WHERE key = 'odd'",
                 [](void* n, int, char**, char**) { return ++*static_cast<int*>(n), 0; }, &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, 2) << "what the store does not know is left in the file";
    EXPECT_EQ(PrefStore(dir_).getInt("levelPassed", 0), 3);
}

TEST_F(PrefStoreTest, FailedWriteIsLoggedAndKeptForTheRun) {
    PrefStore s(dir_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The lock is taken only after the store has opened, so opening succeeds and the write below
    // is what fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.setInt("Coins", 30);
    EXPECT_EQ(engine::log::count("cannot save Coins", engine::log::Level::Error), 1);
    EXPECT_NE(s.problem().find("cannot save Coins"), std::string::npos);
    EXPECT_EQ(s.getInt("Coins", 0), 30);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// Goes through three stages: no engine, an engine without a store, and an engine with one. The
// warning count grows from 1 to 2 over the first two, where writes have nowhere to go.
TEST_F(PrefStoreTest, FacadeUsesTheRunningEnginesStore) {
    EXPECT_EQ(Prefs::getInt("levelPassed", 5), 5);
    Prefs::setInt("levelPassed", 1);  // no store: a warning, nothing else
    EXPECT_EQ(engine::log::count("not saved", engine::log::Level::Warning), 1);
    {
        engine::Engine e(engine::EngineConfig{});
        // A store of its own is not the facade's, and the engine has none yet.
        PrefStore stray(PrefStore::kInMemory);
        Prefs::setInt("levelPassed", 2);
        EXPECT_FALSE(stray.hasKey("levelPassed"));
        EXPECT_EQ(engine::log::count("not saved", engine::log::Level::Warning), 2);

        // The engine owns the store from here on, so the reference is good only until the engine's
        // block ends.
        PrefStore& s = *e.addModule(std::make_unique<PrefStore>(PrefStore::kInMemory));
        EXPECT_EQ(PrefStore::current(), &s);
        EXPECT_FALSE(s.persistent());
        Prefs::setInt("levelPassed", 3);
        Prefs::setFloat("buttonTran", 0.5f);
        EXPECT_EQ(Prefs::getInt("levelPassed", 0), 3);
        EXPECT_EQ(Prefs::getFloat("buttonTran", 0.0f), 0.5f);
        EXPECT_TRUE(Prefs::hasKey("buttonTran"));
        EXPECT_EQ(Prefs::all().size(), 2u);
        // A value that is not finite is refused, and the 0.5 written before stays.
        Prefs::setFloat("buttonTran", std::numeric_limits<float>::infinity());
        EXPECT_EQ(Prefs::getFloat("buttonTran", 0.0f), 0.5f);
    }
    // The engine took its store with it, and the facade must not keep a pointer to it.
    EXPECT_EQ(PrefStore::current(), nullptr);
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
