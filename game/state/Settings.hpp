#pragma once
// Settings: store identifiers and hosts, read once from assets/config/settings.json. They
// are not secrets; a missing or broken file logs an error and leaves empty values, so links
// that need them open nothing.
#include <string>

namespace game {

struct Settings {
    int appid = 0;
    std::string wp8ID;
    std::string AdmobIdIOS;
    std::string AdmobIdAndriod;
    std::string iosStoreHost;
    std::string iosStoreWebHost;
    std::string androidStoreHost;
    std::string moreGamesTerm = "xxxxxx";

    static const Settings& get();
    static void reload();  // tests
};

}  // namespace game
