#include "engine/prefs/pref_store.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/platform/browser.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Another process holding the write lock is waited for this long before a write fails.
constexpr int kBusyTimeoutMs = 100;

const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK(kind IN ('int', 'real')), value NOT NULL)";
const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that returns rows, passing each to fn; returns the SQLite result code.
template <class Fn>
int query(sqlite3* db, const char* sql, Fn fn) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) fn(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The first of our columns (key, kind, value) that the prefs table lacks, "?" when it cannot be
// asked, or empty. Columns of others next to ours are left alone.
std::string missingColumns(sqlite3* db) {
    std::vector<std::string> columns;
    int rc = query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) { columns.push_back(columnText(st, 1)); });
    if (rc != SQLITE_OK) return "?";
    for (const char* need : {"key", "kind", "value"})
        if (std::find(columns.begin(), columns.end(), need) == columns.end()) return need;
    return {};
}

bool hasPrefsTable(sqlite3* db) {
    bool found = false;
    query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", [&](sqlite3_stmt*) { found = true; });
    return found;
}

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The shortest decimal form of a float, read back as a double: 0.2f is stored as 0.2, so the
// file and the run report show what the game wrote, and reading it back gives the same float.
double floatToReal(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}
}  // namespace

PrefStore::PrefStore(const std::string& directory) {
    if (directory == kInMemory) return;
    std::error_code ec;
    fs::create_directories(directory, ec);
    path_ = (fs::path(directory) / "prefs.db").string();
    makeSideFilesWritable();
    if (open()) {
        load();
        return;
    }
    // Not writable: what the file holds is still read, and this run's changes stay in memory.
    if (openReadOnly()) load();
    closeDb();
}

PrefStore::~PrefStore() {
    closeDb();
}

PrefStore* PrefStore::current() { return Runtime::running<PrefStore>(); }

// A run that could only read the store may have left its journal and shared-memory files
// behind with the main file's read-only mode; once the main file may be written again, they
// must be too, or every later write fails ("attempt to write a readonly database").
void PrefStore::makeSideFilesWritable() {
    if (access(path_.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path_ + suffix;
        struct stat st{};
        if (stat(side.c_str(), &st) != 0 || access(side.c_str(), W_OK) == 0) continue;
        if (chmod(side.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0)
            log::warning("preference store " + path_ + ": " + side + " was read-only; made writable again");
    }
}

void PrefStore::cannotWrite(const std::string& why) {
    problem_ = "cannot be written (" + why + ")";
    readOnly_ = true;
    log::error("preference store " + path_ + " " + problem_ + "; this run's changes are kept in memory only");
}

bool PrefStore::open() {
    Result<void, OpenProblem> opened = openChecked();
    if (opened) return true;
    const std::string problem = opened.error().why;
    if (!opened.error().damaged) {
        cannotWrite(problem);
        return false;
    }
    // SQLite says the file is damaged: keep it for inspection and start afresh.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!fileExists(aside) && !fileExists(aside + "-wal") && !fileExists(aside + "-shm")) break;
    }
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        cannotWrite("it is damaged (" + problem + ") and cannot be moved aside: " + ec.message());
        return false;
    }
    // A journal left next to the damaged file belongs to it; a fresh file must not replay it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fileExists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    log::error("preference store " + path_ + " is damaged (" + problem + "); moved aside to " + aside +
               " and started a fresh store");
    Result<void, OpenProblem> fresh = openChecked();
    if (fresh) return true;
    cannotWrite("a fresh store cannot be made: " + fresh.error().why);
    return false;
}

// Opens the file for writing and checks that SQLite finds it sound, creating our table when it
// is not there; tables and rows of others are left as they are. Damaged means SQLite itself
// says the file is not a sound database; otherwise it cannot be written for another reason
// (locked by another program, read-only, a full disk, a "prefs" table not ours). On any
// failure db_ is closed and the problem says what is wrong.
Result<void, PrefStore::OpenProblem> PrefStore::openChecked() {
    auto refuse = [&](bool damaged, std::string why) {
        closeDb();
        return failWith(OpenProblem{damaged, std::move(why)});
    };
    auto sqlFail = [&](int rc) { return refuse(isDamageCode(rc), sqlite3_errmsg(db_)); };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return refuse(isDamageCode(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    if (sqlite3_db_readonly(db_, "main") == 1) return refuse(false, "the file is read-only");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    std::string check;
    rc = query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
        if (check.empty()) check = columnText(st, 0);
    });
    if (rc != SQLITE_OK) return sqlFail(rc);
    if (check != "ok") return refuse(true, "integrity check: " + check);

    bool haveTable = false;
    rc = query(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
               [&](sqlite3_stmt*) { haveTable = true; });
    if (rc != SQLITE_OK) return sqlFail(rc);
    if (!haveTable) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqlFail(rc);
    } else if (std::string missing = missingColumns(db_); !missing.empty()) {
        return refuse(false, "its table prefs has no column " + missing);
    }

    std::string mode;
    query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = columnText(st, 0); });
    // A store kept in another journal mode is still written in one durable transaction a write.
    if (mode != "wal") log::info("preference store " + path_ + ": journal mode " + mode);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
    // Taking the write lock shows what a first save would meet: another program holding the
    // store, a file that cannot be written.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return {};
}

// Reads a store that cannot be written, creating or changing no file where it can: a store
// without a journal is opened as immutable (no shared-memory index is made next to it); one with
// a journal is read through the journal, so a crashed writer's last saves are seen.
bool PrefStore::openReadOnly() {
    if (!fileExists(path_)) return false;
    std::string uri = "file:";
    for (char ch : path_) {
        if (ch == '%' || ch == '?' || ch == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(ch) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(ch) & 0xf];
        } else {
            uri += ch;
        }
    }
    std::vector<const char*> modes = {"?mode=ro&immutable=1"};
    if (fileExists(path_ + "-wal")) modes.insert(modes.begin(), "?mode=ro");
    std::string why;
    for (const char* mode : modes) {
        closeDb();
        int rc = sqlite3_open_v2((uri + mode).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            continue;
        }
        std::string missing = missingColumns(db_);
        if (missing.empty()) return true;
        // No table of ours at all (an empty file a full disk stopped us filling): nothing was
        // ever saved here, so there is nothing to read and nothing more to say.
        if (missing == "key" && !hasPrefsTable(db_)) {
            closeDb();
            return false;
        }
        why = missing == "?" ? sqlite3_errmsg(db_) : "its table prefs has no column " + missing;
    }
    closeDb();
    log::error("preference store " + path_ + " cannot be read either (" + why + ")");
    return false;
}

void PrefStore::closeDb() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PrefStore::load() {
    if (!db_) return;
    int rc = query(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* st) {
        std::string key = columnText(st, 0);
        std::string kind = columnText(st, 1);
        const int type = sqlite3_column_type(st, 2);
        Entry e;
        e.real = kind == "real";
        // A value that is not what its kind says (text where a number belongs, a kind of
        // another program) reads as absent, and the row stays in the file as it is.
        const bool fits = kind == "int" ? type == SQLITE_INTEGER
                                        : kind == "real" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER);
        if (!fits) {
            const std::string what = kind == "int" ? "a whole number" : kind == "real" ? "a number" : "int or real";
            log::warning("preference store " + path_ + ": key '" + text::printable(key) + "' holds " +
                         (type == SQLITE_NULL ? std::string("nothing") : "'" + text::printable(columnText(st, 2)) + "'") +
                         " of kind '" + text::printable(kind) + "', not " + what + "; it reads as absent");
            return;
        }
        if (e.real)
            e.r = sqlite3_column_double(st, 2);
        else
            e.i = sqlite3_column_int64(st, 2);
        entries_[key] = e;
    });
    if (rc != SQLITE_OK) log::error("preference store " + path_ + ": cannot read every key (" + sqlite3_errmsg(db_) + ")");
}

void PrefStore::write(const std::string& key, const Entry& e) {
    entries_[key] = e;
    if (path_.empty() || readOnly_) return;
    if (!db_) {
        saveFailed("not open: " + key + " is not saved");
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, e.real ? "real" : "int", -1, SQLITE_STATIC);
    if (e.real)
        sqlite3_bind_double(upsert_, 3, e.r);
    else
        sqlite3_bind_int64(upsert_, 3, e.i);
    if (batchDepth_ > 0 && !batchOpen_ && !batchFailed_) {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            batchOpen_ = true;
        } else {
            batchFailed_ = true;
            saveFailed(std::string("cannot start saving (") + sqlite3_errmsg(db_) + ")");
        }
    }
    if (batchFailed_) {
        log::error("preference store " + path_ + ": " + key + " is not saved");
        return;
    }
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        saveFailed("cannot save " + key + " (" + sqlite3_errmsg(db_) + ")");
        if (batchOpen_) {
            // One key of the group failed: none of them is kept in the file.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            batchOpen_ = false;
            batchFailed_ = true;
        }
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    // In the browser the file lives in memory until it is copied to the browser's storage;
    // a group is copied once it is committed.
    if (rc == SQLITE_DONE && !batchOpen_) browser::persistStorage();
}

void PrefStore::saveFailed(const std::string& what) {
    ++failedWrites_;
    log::error("preference store " + path_ + ": " + what);
    if (problem_.empty()) problem_ = what;
}

PrefStore::Batch::Batch(PrefStore* store) : store_(store) {
    if (store_) store_->beginBatch();
}

PrefStore::Batch::~Batch() {
    if (store_) store_->endBatch();
}

void PrefStore::beginBatch() { ++batchDepth_; }

void PrefStore::endBatch() {
    if (--batchDepth_ > 0) return;
    if (batchOpen_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            browser::persistStorage();
        } else {
            saveFailed(std::string("cannot save (") + sqlite3_errmsg(db_) + ")");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    batchOpen_ = false;
    batchFailed_ = false;
}

void PrefStore::endFrame() {
    if (problem_.empty() || problemTold_ || !listener_) return;
    problemTold_ = true;
    listener_(problem_);
}

int PrefStore::getInt(const std::string& key, int def) const {
    auto it = entries_.find(key);
    return it != entries_.end() && !it->second.real ? static_cast<int>(it->second.i) : def;
}

float PrefStore::getFloat(const std::string& key, float def) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.real ? static_cast<float>(it->second.r) : def;
}

bool PrefStore::hasKey(const std::string& key) const { return entries_.count(key) != 0; }

void PrefStore::setInt(const std::string& key, int value) {
    Entry e;
    e.i = value;
    write(key, e);
}

void PrefStore::setFloat(const std::string& key, float value) { setReal(key, floatToReal(value)); }

void PrefStore::setReal(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        log::warning("preference " + key + ": " + std::to_string(value) + " is not a storable number; ignored");
        return;
    }
    Entry e;
    e.real = true;
    e.r = value;
    write(key, e);
}

nlohmann::json PrefStore::all() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, e] : entries_) {
        if (e.real)
            out[key] = e.r;
        else
            out[key] = e.i;
    }
    return out;
}

namespace {
PrefStore* storeForWrite(const std::string& key) {
    PrefStore* s = PrefStore::current();
    if (!s) log::warning("no preference store: " + key + " is not saved");
    return s;
}
}  // namespace

int Prefs::getInt(const std::string& key, int def) {
    PrefStore* s = PrefStore::current();
    return s ? s->getInt(key, def) : def;
}
void Prefs::setInt(const std::string& key, int value) {
    if (PrefStore* s = storeForWrite(key)) s->setInt(key, value);
}
float Prefs::getFloat(const std::string& key, float def) {
    PrefStore* s = PrefStore::current();
    return s ? s->getFloat(key, def) : def;
}
void Prefs::setFloat(const std::string& key, float value) {
    if (PrefStore* s = storeForWrite(key)) s->setFloat(key, value);
}
bool Prefs::hasKey(const std::string& key) {
    PrefStore* s = PrefStore::current();
    return s && s->hasKey(key);
}
nlohmann::json Prefs::all() {
    PrefStore* s = PrefStore::current();
    return s ? s->all() : nlohmann::json::object();
}

}  // namespace engine
