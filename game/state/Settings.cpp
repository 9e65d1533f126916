#include "engine/core/files.hpp"
#include "game/state/Settings.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/engine.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/url.hpp"

namespace game {

namespace {
Settings g_settings;
bool g_loaded = false;

void readString(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else engine::log::error(file + ": /" + key + ": expected a string");
}
// Hosts go into URLs as they are, so only a plain host name is taken.
void readHost(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    std::string host;
    readString(j, key, host, file);
    if (host.empty() || engine::isHostName(host)) out = host;
    else engine::log::error(file + ": /" + key + ": '" + host + "' is not a host name");
}
}  // namespace

void Settings::reload() {
    g_settings = Settings{};
    g_loaded = true;
    std::string file = engine::Engine::instance().assetPath("config/settings.json");
    const std::optional<std::string> text = engine::readFile(file);
    if (!text) {
        engine::log::error("cannot read settings file '" + file + "'");
        return;
    }
    nlohmann::json j;
    try {
        j = engine::parseJsonBounded(*text, false);
    } catch (const std::exception& e) {
        engine::log::error(file + ": " + e.what());
        return;
    }
    if (!j.is_object()) {
        engine::log::error(file + ": not a JSON object");
        return;
    }
    if (j.contains("appid")) {
        try {
            g_settings.appid = static_cast<int>(engine::readWhole(j["appid"], 0, std::numeric_limits<int>::max()));
        } catch (const engine::FieldError& e) {
            engine::log::error(file + ": /appid: " + e.what());
        }
    }
    readString(j, "wp8ID", g_settings.wp8ID, file);
    readString(j, "AdmobIdIOS", g_settings.AdmobIdIOS, file);
    readString(j, "AdmobIdAndriod", g_settings.AdmobIdAndriod, file);
    readHost(j, "iosStoreHost", g_settings.iosStoreHost, file);
    readHost(j, "iosStoreWebHost", g_settings.iosStoreWebHost, file);
    readHost(j, "androidStoreHost", g_settings.androidStoreHost, file);
    readString(j, "moreGamesTerm", g_settings.moreGamesTerm, file);
    if (j.contains("adTestMode")) {
        if (j["adTestMode"].is_boolean()) g_settings.adTestMode = j["adTestMode"].get<bool>();
        else engine::log::error(file + ": /adTestMode: expected true or false");
    }
    readString(j, "adTestBannerId", g_settings.adTestBannerId, file);
    readString(j, "adTestInterstitialId", g_settings.adTestInterstitialId, file);
    readString(j, "adTestRewardId", g_settings.adTestRewardId, file);
    if (j.contains("monsterLinks")) {
        const auto& links = j["monsterLinks"];
        if (!links.is_array() || links.size() > 10) {
            engine::log::error(file + ": /monsterLinks: expected a list of at most ten links");
        } else {
            for (size_t i = 0; i < links.size(); ++i) {
                if (links[i].is_string()) g_settings.monsterLinks.push_back(links[i].get<std::string>());
                else {
                    engine::log::error(file + ": /monsterLinks/" + std::to_string(i) + ": expected a string");
                    g_settings.monsterLinks.push_back({});
                }
            }
        }
    }
}

const Settings& Settings::get() {
    if (!g_loaded) reload();
    return g_settings;
}

}  // namespace game
