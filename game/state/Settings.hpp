#pragma once
// Settings: store identifiers and hosts, read from the running engine's
// assets/config/settings.json on first use (each engine reads its own). They
// are not secrets; a missing or broken file logs an error and leaves empty values, so links
// that need them open nothing.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct Settings {
    int appid = 0;
    std::string wp8ID;
    std::string AdmobIdIOS;
    std::string AdmobIdAndriod;
    std::string iosStoreHost;
    std::string iosStoreWebHost;
    std::string androidStoreHost;
    // What "More" searches the store for: the game's maker, whose other games it lists.
    std::string moreGamesTerm = "The Shamble developers";
    // The ad network's published test units, used by the ad manager in test mode, and the
    // test mode itself when the file sets it (otherwise the scene's value holds).
    std::optional<bool> adTestMode;
    std::string adTestBannerId;
    std::string adTestInterstitialId;
    std::string adTestRewardId;
    // Links of the monster picker's ten entries ("link1".."link10"); empty opens nothing.
    std::vector<std::string> monsterLinks;

    static const Settings& get();
    static void reload();  // read the file again (tests that rewrite it)
};

}  // namespace game
