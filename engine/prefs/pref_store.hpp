#pragma once
// PrefStore: the persistent map from string keys to integers and reals, kept in one SQLite
// file (prefs.db) in the data folder. Every write is one durable transaction (WAL with
// synchronous=FULL), so a key that was set survives a crash right after the call. Reads are
// served from an in-memory copy that mirrors the file. A key holds either an int or a real;
// reading it as the other kind gives the default.
//
// The store keeps what it can. Tables and keys it does not know are left as they are. A file
// that SQLite itself finds damaged (not a database, failing the quick check) is reported with
// one error line, moved aside to prefs.db.damaged-<n> and replaced by a fresh store; it is
// never overwritten or deleted. A store that cannot be written (a read-only file or folder,
// another program holding it, a full disk, a "prefs" table of another program) is read where
// it can be, this run's changes stay in memory, and problem() says so; so does a write that
// fails later. The run shows that on screen, in its report, and fails when headless. A stored
// value that is not of its kind (text under an int) reads as absent, with a warning naming
// the key.
//
// Writes that belong together (the keys of one win) go in one transaction: open a
// PrefStore::Batch around them and either all of them reach the file or none does.
//
// Not for strings, blobs or bulk data: it is a settings store, and each write costs a disk sync
// (about a third of a millisecond).
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/result.hpp"
#include "engine/runtime/config.hpp"
#include "engine/runtime/module.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore : public Module {
public:
    // Keeps everything in memory, with no file (tests that must not touch the disk).
    static constexpr const char* kInMemory = EngineConfig::kInMemory;

    // Opens (or creates) directory/prefs.db; the directory is created when missing.
    explicit PrefStore(const std::string& directory);
    ~PrefStore() override;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    const char* moduleName() const override { return "prefs"; }

    // The store of the running engine, or none (a store made on its own is used directly,
    // never through the facade).
    static PrefStore* current();

    int getInt(const std::string& key, int def) const;
    float getFloat(const std::string& key, float def) const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // A real given as double is stored as is (the command line's "0.5"). Infinities and NaN
    // are refused with a warning.
    void setReal(const std::string& key, double value);

    // Groups the writes made while it lives into one transaction, committed when the
    // outermost batch ends. Nested batches join the outer one.
    class Batch {
    public:
        explicit Batch(PrefStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefStore* store_;
    };

    // Every key with its value, in key order.
    nlohmann::json all() const;

    // The file, or empty when the store is in memory only.
    const std::string& filePath() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    // Read from a file that cannot be written: changes stay in memory.
    bool readOnly() const { return readOnly_; }
    // Writes (or batches) that did not reach the file although it was open for writing.
    int failedWrites() const { return failedWrites_; }
    // Why this run's changes are not all kept ("cannot be written (database is locked)",
    // "cannot save Coins (disk I/O error)"); empty while everything written reaches the file
    // (and always for a store kept in memory on purpose).
    const std::string& problem() const { return problem_; }
    // Called once, at the end of a frame, when problem() first becomes non-empty (the game
    // tells the player). Set before the first frame, it hears of a problem found at open too.
    void setProblemListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
    void endFrame() override;

private:
    struct Entry {
        bool real = false;
        long long i = 0;
        double r = 0.0;
    };
    // Why the file could not be opened for writing: damaged (SQLite finds it unsound, so it is
    // moved aside) or unavailable for another reason; why says what is wrong.
    struct OpenProblem {
        bool damaged = false;
        std::string why;
    };
    bool open();
    bool openReadOnly();
    void makeSideFilesWritable();
    void cannotWrite(const std::string& why);
    void saveFailed(const std::string& what);
    void beginBatch();
    void endBatch();
    Result<void, OpenProblem> openChecked();
    void closeDb();
    void load();
    void write(const std::string& key, const Entry& e);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Entry> entries_;
    bool readOnly_ = false;
    int failedWrites_ = 0;
    std::string problem_;
    bool problemTold_ = false;
    std::function<void(const std::string&)> listener_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;
    bool batchFailed_ = false;
};

// Facade over the current store for component code. With no store, reads give the default
// and writes log a warning.
class Prefs {
public:
    static int getInt(const std::string& key, int def = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float def = 0.0f);
    static void setFloat(const std::string& key, float value);
    static bool hasKey(const std::string& key);
    static nlohmann::json all();
    // A batch on the current store (see PrefStore::Batch); nothing when there is none.
    class Batch {
    public:
        Batch() : inner_(PrefStore::current()) {}

    private:
        PrefStore::Batch inner_;
    };
};

}  // namespace engine
