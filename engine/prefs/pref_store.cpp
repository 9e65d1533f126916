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

#include "engine/core/log.hpp"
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
    if (open() || openReadOnly()) load();
    if (readOnly_) closeDb();  // everything is in memory now; the file is not touched again
}

PrefStore::~PrefStore() {
    closeDb();
}

PrefStore* PrefStore::current() { return Runtime::running<PrefStore>(); }

bool PrefStore::open() {
    std::string problem;
    OpenResult r = openChecked(problem);
    if (r == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        closeDb();  // opened, but for reading only: read it the read-only way
        return false;
    }
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Unavailable && fileExists(path_)) return false;  // openReadOnly reports
    if (r == OpenResult::Unavailable) {
        log::error("preference store " + path_ + " cannot be opened (" + problem +
                   "); settings are kept for this run only");
        return false;
    }
    // The file is not a usable store: keep it for inspection and start afresh.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!fileExists(aside) && !fileExists(aside + "-wal") && !fileExists(aside + "-shm")) break;
    }
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        log::error("preference store " + path_ + " is damaged (" + problem + ") and cannot be moved aside (" +
                   ec.message() + "); settings are kept for this run only");
        return false;
    }
    // A journal left next to the damaged file belongs to it; a fresh file must not replay it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fileExists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    log::error("preference store " + path_ + " is damaged (" + problem + "); moved aside to " + aside +
               " and started a fresh store");
    if (openChecked(problem) == OpenResult::Ok) return true;
    log::error("preference store " + path_ + " cannot be created (" + problem +
               "); settings are kept for this run only");
    return false;
}

// Opens the file and checks that it is a sound store with our schema, creating the table in a
// new file. Damaged means the file is there but is not a usable store; on any failure db_ is
// closed and problem says what is wrong.
PrefStore::OpenResult PrefStore::openChecked(std::string& problem) {
    auto fail = [&](OpenResult r, std::string why) {
        problem = std::move(why);
        closeDb();
        return r;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(OpenResult::Unavailable, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    std::string check;
    rc = query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
        if (check.empty()) check = columnText(st, 0);
    });
    if (rc != SQLITE_OK)
        return fail(isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable, sqlite3_errmsg(db_));
    if (check != "ok") return fail(OpenResult::Damaged, "integrity check: " + check);

    std::vector<std::string> tables;
    query(db_, "SELECT name FROM sqlite_master WHERE type = 'table'",
          [&](sqlite3_stmt* st) { tables.push_back(columnText(st, 0)); });
    if (tables.empty()) {
        if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(OpenResult::Unavailable, sqlite3_errmsg(db_));
    } else {
        std::vector<std::string> columns;
        query(db_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) { columns.push_back(columnText(st, 1)); });
        if (tables.size() != 1 || tables[0] != "prefs" ||
            columns != std::vector<std::string>{"key", "kind", "value"})
            return fail(OpenResult::Damaged, "not a preference table");
    }

    std::string mode;
    query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = columnText(st, 0); });
    if (mode != "wal") log::warning("preference store " + path_ + ": journal mode is " + mode + ", not wal");
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return fail(OpenResult::Unavailable, sqlite3_errmsg(db_));
    return OpenResult::Ok;
}

// A store whose file or folder cannot be written: read it without creating or changing any
// file (a journal, a shared-memory index). Unflushed journal content of a crashed writer is
// then not seen; a cleanly closed store has none.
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
    std::string why;
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        closeDb();
        int rc = sqlite3_open_v2((uri + mode).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            continue;
        }
        std::vector<std::string> columns;
        rc = query(db_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) { columns.push_back(columnText(st, 1)); });
        if (rc == SQLITE_OK && columns == std::vector<std::string>{"key", "kind", "value"}) {
            readOnly_ = true;
            log::warning("preference store " + path_ +
                         " cannot be written; its settings are read and this run's changes are kept in memory only");
            return true;
        }
        why = rc == SQLITE_OK ? "not a preference table" : sqlite3_errmsg(db_);
    }
    closeDb();
    log::error("preference store " + path_ + " cannot be opened (" + why + "); settings are kept for this run only");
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
    query(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* st) {
        std::string key = columnText(st, 0);
        std::string kind = columnText(st, 1);
        Entry e;
        e.real = kind == "real";
        if (e.real)
            e.r = sqlite3_column_double(st, 2);
        else
            e.i = sqlite3_column_int64(st, 2);
        entries_[key] = e;
    });
}

void PrefStore::write(const std::string& key, const Entry& e) {
    entries_[key] = e;
    if (path_.empty() || readOnly_) return;
    if (!db_) {
        log::error("preference store " + path_ + " is not open: " + key + " is not saved");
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
            ++failedWrites_;
            log::error("preference store " + path_ + ": cannot start saving (" + sqlite3_errmsg(db_) + ")");
        }
    }
    if (batchFailed_) {
        log::error("preference store " + path_ + ": " + key + " is not saved");
        return;
    }
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        log::error("preference store " + path_ + ": cannot save " + key + " (" + sqlite3_errmsg(db_) + ")");
        if (batchOpen_) {
            // One key of the group failed: none of them is kept in the file.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            batchOpen_ = false;
            batchFailed_ = true;
        }
        ++failedWrites_;
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    // In the browser the file lives in memory until it is copied to the browser's storage.
    if (rc == SQLITE_DONE) browser::persistStorage();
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
    if (batchOpen_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log::error("preference store " + path_ + ": cannot save (" + sqlite3_errmsg(db_) + ")");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ++failedWrites_;
    }
    batchOpen_ = false;
    batchFailed_ = false;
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
