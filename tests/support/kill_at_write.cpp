// Loaded into a program with LD_PRELOAD, this stops the program dead (SIGKILL) just before
// its Nth preference write reaches SQLite: N is SHAMBLE_KILL_AT_WRITE, and a write is a step
// of the store's upsert or a COMMIT. Crash tests run a player's action once for every N and
// look at what the store holds after each kill. With no N set it only passes calls on.
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

// Exported whatever the build's default visibility: the program must bind to it.
extern "C" __attribute__((visibility("default"))) int sqlite3_step(sqlite3_stmt* st) {
    using Step = int (*)(sqlite3_stmt*);
    static Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    static const long killAt = [] {
        const char* n = std::getenv("SHAMBLE_KILL_AT_WRITE");
        return n ? std::atol(n) : -1L;
    }();
    static long writes = 0;
    const char* sql = sqlite3_sql(st);
    if (sql && (std::strncmp(sql, "INSERT INTO prefs", 17) == 0 || std::strcmp(sql, "COMMIT") == 0))
        if (++writes == killAt) raise(SIGKILL);
    return real(st);
}
