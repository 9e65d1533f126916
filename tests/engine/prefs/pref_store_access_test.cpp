// The store when its file cannot be written, and writes grouped into one transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

class PrefAccess : public ::testing::Test {
public:
    void SetUp() override { engine::log::clear(); }
    // The folder is made writable again so that it can be removed.
    void TearDown() override { chmod(dir_.c_str(), 0700); }
    // Reads the file with a connection of its own, as another process would.
    std::map<std::string, long long> onDisk() const {
        std::map<std::string, long long> out;
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir_ + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    testsupport::TempFolder tmp_{"prefs-access"};
    const std::string dir_ = tmp_.str();
};

// Opens the store as a user who may not write the file or its folder (root may write
// anything, so a root test run drops to "nobody" in a child process) and checks what it sees.
int openReadOnlyAsNobody(const std::string& dir) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    engine::log::clear();
    PrefStore s(dir);
    if (!s.readOnly()) return 11;
    if (s.getInt("levelPassed", -1) != 7 || s.getFloat("volume", -1.0f) != 0.5f) return 12;
    s.setInt("levelPassed", 8);  // kept for this run, in memory
    if (s.getInt("levelPassed", -1) != 8 || s.failedWrites() != 0) return 13;
    // Said once, as the reason the run's changes are lost.
    if (engine::log::count("cannot be written", engine::log::Level::Error) != 1) return 14;
    if (engine::log::count("", engine::log::Level::Error) != 1) return 15;
    if (s.problem().find("cannot be written") != 0) return 16;
    return 0;
}

TEST_F(PrefAccess, ReadOnlyStoreIsNotReadAtAll) {
    {
        PrefStore s(dir_);
        s.setInt("levelPassed", 7);
        s.setFloat("volume", 0.5f);
    }
    ASSERT_EQ(chmod((dir_ + "/prefs.db").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(openReadOnlyAsNobody(dir_));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see openReadOnlyAsNobody for the failed check";
    chmod(dir_.c_str(), 0700);
    EXPECT_EQ(onDisk()["levelPassed"], 7);  // the file itself is untouched
}

TEST_F(PrefAccess, ReadOnlyRunLeavesReadOnlySideFiles) {
    // A run that could only read the store made its journal and index files read-only like the
    // store; once the store was writable again, every save failed.
    {
        PrefStore s(dir_);
        s.setInt("levelPassed", 7);
    }
    const std::string db = dir_ + "/prefs.db";
    ASSERT_EQ(chmod(db.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);  // the folder may be written, the store may not
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        PrefStore s(dir_);
        _exit(s.readOnly() && s.getInt("levelPassed", 0) == 7 ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(db + "-shm")) << "reading made no index file";

    // Side files left read-only by an older run are made writable again.
    ASSERT_EQ(chmod(db.c_str(), 0644), 0);
    for (const char* side : {"-wal", "-shm"}) {
        std::ofstream(db + side);
        ASSERT_EQ(chmod((db + side).c_str(), 0444), 0);
    }
    PrefStore s(dir_);
    s.setInt("levelPassed", 8);
    EXPECT_EQ(s.problem(), "");
    EXPECT_EQ(s.failedWrites(), 0);
    EXPECT_EQ(onDisk()["levelPassed"], 8);
}

TEST_F(PrefAccess, StoreThatCannotBeWrittenIsKeptInMemoryWithoutAWord) {
    // Locked by another program, or holding a "prefs" table of another program: the store said
    // "kept in memory only" once in the log and the run went on as if it were saved.
    {
        PrefStore s(dir_);
        s.setInt("Coins", 40);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PrefStore s(dir_);
        EXPECT_NE(s.problem().find("database is locked"), std::string::npos) << s.problem();
        EXPECT_EQ(s.getInt("Coins", 0), 40) << "what the file holds is still read";
        std::string told;
        s.setProblemListener([&](const std::string& p) { told += p; });
        s.endFrame();
        s.endFrame();
        EXPECT_EQ(told, s.problem()) << "told once";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Another program's table named like ours is neither damage nor ours: the file is left alone.
    const std::string db = dir_ + "/theirs.d";
    fs::create_directories(db);
    sqlite3_open((db + "/prefs.db").c_str(), &other);
    sqlite3_exec(other, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 1)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PrefStore s(db);
    EXPECT_NE(s.problem().find("no column key"), std::string::npos) << s.problem();
    EXPECT_FALSE(fs::exists(db + "/prefs.db.damaged-1"));
    s.setInt("Coins", 1);
    EXPECT_EQ(s.getInt("Coins", 0), 1);
}

TEST_F(PrefAccess, EmptyStoreThatCannotBeWrittenIsCalledUnreadable) {
    // A full disk at the first run leaves an empty file; read instead, it was said to be a
    // table without a "key" column, a second and wrong reason next to the real one.
    const std::string db = dir_ + "/prefs.db";
    std::ofstream(db).close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PrefStore s(dir_);
        EXPECT_TRUE(s.readOnly());
        EXPECT_NE(s.problem().find("database is locked"), std::string::npos) << s.problem();
        EXPECT_EQ(engine::log::count("", engine::log::Level::Error), 1);
        EXPECT_EQ(engine::log::count("no column", engine::log::Level::Error), 0);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(PrefAccess, RollbackJournalStoreLosesTheRun) {
    // A store another program made with a rollback journal is ours to write: it is saved to,
    // and while a reader of that program holds it, the failed save is said, not hidden.
    const std::string db = dir_ + "/prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT "
                           "NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('Coins', 'int', 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PrefStore s(dir_);
        EXPECT_EQ(s.getInt("Coins", 0), 3);
        s.setInt("Coins", 4);
        EXPECT_NE(s.problem().find("cannot save Coins (database is locked)"), std::string::npos) << s.problem();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PrefStore s(dir_);
    s.setInt("Coins", 5);
    EXPECT_EQ(s.problem(), "");
    EXPECT_EQ(onDisk()["Coins"], 5);
}

TEST_F(PrefAccess, WinHalfSavedWhenKeysAreWrittenOneByOne) {
    PrefStore s(dir_);
    s.setInt("levelScore_3", 10);
    s.setInt("levelPassed", 2);
    {
        PrefStore::Batch win(&s);
        s.setInt("levelScore_3", 40);
        {
            PrefStore::Batch nested(&s);  // joins the outer batch
            s.setInt("levelStar_2", 3);
        }
        s.setInt("levelPassed", 3);
        EXPECT_EQ(s.getInt("levelPassed", 0), 3);  // readers of this run see the new values at once
        // Until the batch ends the file holds the old win only.
        EXPECT_EQ(onDisk(), (std::map<std::string, long long>{{"levelPassed", 2}, {"levelScore_3", 10}}));
    }
    EXPECT_EQ(onDisk(), (std::map<std::string, long long>{{"levelPassed", 3}, {"levelScore_3", 40}, {"levelStar_2", 3}}));
    EXPECT_EQ(s.failedWrites(), 0);
}

}  // namespace
