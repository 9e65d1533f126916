// The shop's purchases and equips, killed at every preference write in turn: the program
// (with the real shop scene) plays a shopping input while a preloaded shim stops it dead just
// before its Nth write, for N = 1, 2, ... until a run gets through. After every kill the store
// must hold a state a player could have reached: what is owned was paid for, and exactly one
// owned skin is worn, the one "skinNum" names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.hpp"
#include "tests/support/prefs_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct Item {
    const char* stem;
    int price;
    int skin;
};
const Item kItems[] = {{"Scin1", 0, 0}, {"Scin2", 30, 1}, {"Scin3", 60, 2}, {"Scin4", 100, 3}, {"Scin5", 150, 4}};
constexpr int kStartCoins = 100;

// Buys two skins, wears the first again, then fails to afford a third.
const char* kInput =
    "0.3 tap UICanvas/panelShop/panel/items/Scin2/btnBuy\n"
    "0.6 tap UICanvas/panelShop/panel/items/Scin3/btnBuy\n"
    "0.9 tap UICanvas/panelShop/panel/items/Scin2/btnBuy\n"
    "1.2 tap UICanvas/panelShop/panel/items/Scin4/btnBuy\n";

// Runs the shop with the shim stopping it before write n; true when it was killed.
bool runKilledAt(const testsupport::TempFolder& tmp, long n) {
    const std::string input = tmp.write("shop.txt", kInput);
    const std::string data = tmp.file("data");
    pid_t child = fork();
    if (child == 0) {
        setenv("LD_PRELOAD", SHAMBLE_KILL_AT_WRITE, 1);
        setenv("SHAMBLE_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* argv[] = {SHAMBLE_PROGRAM, "--headless", "--scene", "Shop", "--run", "1.5", "--data-dir",
                              data.c_str(),    "--input",    input.c_str(), nullptr};
        freopen("/dev/null", "w", stderr);
        execv(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the uninterrupted run";
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(ShopKill, PurchaseHalfSavedWhenKilledBetweenWrites) {
    // A purchase was three writes (the item, "skinNum", "Coins"): a kill between them left the
    // item bought and the coins unspent.
    const testsupport::TempFolder tmp("shop-kill");
    int kills = 0;
    for (long n = 1; n < 200; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        std::filesystem::remove_all(tmp.file("data"));
        {
            engine::PrefStore s(tmp.file("data"));
            engine::PrefStore::Batch start(&s);
            s.setInt("Coins", kStartCoins);
            for (const Item& it : kItems) {
                s.setInt(std::string(it.stem) + "Buy", it.price == 0 ? 1 : 0);
                s.setInt(std::string(it.stem) + "equip", it.price == 0 ? 1 : 0);
            }
            s.setInt("skinNum", 0);
        }
        if (!runKilledAt(tmp, n)) break;
        ++kills;

        std::string integrity;
        auto keys = testsupport::readPrefsFile(tmp.file("data/prefs.db"), integrity);
        ASSERT_EQ(integrity, "ok");
        int spent = 0, worn = 0, wornSkin = -1;
        for (const Item& it : kItems) {
            const long long owned = keys[std::string(it.stem) + "Buy"], equip = keys[std::string(it.stem) + "equip"];
            if (owned == 1) spent += it.price;
            if (equip == 1) {
                ++worn;
                wornSkin = it.skin;
                EXPECT_EQ(owned, 1) << it.stem << " is worn but not owned";
            }
        }
        EXPECT_EQ(keys["Coins"], kStartCoins - spent) << "coins and owned items disagree";
        EXPECT_EQ(worn, 1);
        EXPECT_EQ(keys["skinNum"], wornSkin);
        if (testing::Test::HasFailure()) break;
    }
    // Both purchases and the equip write: the kills covered every one of their writes.
    EXPECT_GE(kills, 3);
    std::printf("shop path killed at %d writes\n", kills);
    // The uninterrupted run ends with two skins bought and the first of them worn.
    std::string integrity;
    auto keys = testsupport::readPrefsFile(tmp.file("data/prefs.db"), integrity);
    EXPECT_EQ(keys["Coins"], kStartCoins - 90);
    EXPECT_EQ(keys["skinNum"], 1);
    EXPECT_EQ(keys["Scin4Buy"], 0);
}

}  // namespace
