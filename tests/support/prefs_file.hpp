#pragma once
// Reads a preference store's file with a connection of its own, as another process would:
// every key with its value, and SQLite's integrity check of the file ("ok" when sound).
#include <sqlite3.h>

#include <map>
#include <string>

namespace testsupport {

inline std::map<std::string, double> readPrefsFile(const std::string& file, std::string& integrity) {
    std::map<std::string, double> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    integrity = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                               : std::string("no answer: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
