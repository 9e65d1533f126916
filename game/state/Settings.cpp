/*
 * Reads config/settings.json into a record held by the running engine and hands out a reference to
 * it. get() calls reload() on first use; reload() resets the record, has readObject() parse the
 * file and then takes the keys one by one. A bad value is logged and reading goes on, so one wrong
 * entry does not cost the others.
 */
#include "game/state/Settings.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/context.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/result.hpp"
#include "engine/platform/url.hpp"

namespace game {

namespace {
// The settings of the running engine: read on first use from its assets, gone with it, so
// an engine on other assets (a test's, a restarted one) reads its own file.
struct Loaded {
    Settings settings;
    bool read = false;
};

// An absent key is no error: out keeps what it held, which is how moreGamesTerm keeps its built-in
// text. A value of another type is logged and also leaves out alone.
void readString(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else engine::log::error(file + ": /" + key + ": expected a string");
}
// Hosts go into URLs as they are, so only a plain host name is taken.
void readHost(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    // Read into a local first, so that a rejected name does not reach out. A missing or non-string
    // key leaves this empty, and out then becomes empty too.
    std::string host;
    readString(j, key, host, file);
    if (host.empty() || engine::isHostName(host)) out = host;
    else engine::log::error(file + ": /" + key + ": '" + host + "' is not a host name");
}
// The file's object; a file that cannot be read or is no JSON object leaves every value empty.
engine::Result<nlohmann::json> readObject(const std::string& file) {
    const std::optional<std::string> text = engine::readFile(file);
    if (!text) return engine::fail("cannot read settings file '" + file + "'");
    nlohmann::json j;
    // Parse exceptions become a failed Result, which gives reload() one error path for unreadable,
    // malformed and non-object files.
    try {
        j = engine::parseJsonBounded(*text, false);
    } catch (const std::exception& e) {
        return engine::fail(file + ": " + e.what());
    }
    if (!j.is_object()) return engine::fail(file + ": not a JSON object");
    return j;
}
}  // namespace

void Settings::reload() {
    Loaded& loaded = engine::CoreContext::running<Loaded>();
    // Starts again from the defaults. monsterLinks is appended to below, so a second reload would
    // otherwise double the list, and keys since removed from the file would keep their old values.
    loaded = Loaded{};
    // Marked before the file is read because a failure returns early; otherwise get() would try
    // the file and log the error again on every call.
    loaded.read = true;
    Settings& out = loaded.settings;
    std::string file = engine::CoreContext::get().assetPath("config/settings.json");
    engine::Result<nlohmann::json> read = readObject(file);
    if (!read) {
        engine::log::error(read.error());
        return;
    }
    const nlohmann::json& j = *read;
    if (j.contains("appid")) {
        try {
            // The bounds keep the number within int, so the cast loses nothing. A FieldError
            // leaves appid at 0.
            out.appid = static_cast<int>(engine::readWhole(j["appid"], 0, std::numeric_limits<int>::max()));
        } catch (const engine::FieldError& e) {
            engine::log::error(file + ": /appid: " + e.what());
        }
    }
    readString(j, "wp8ID", out.wp8ID, file);
    readString(j, "AdmobIdIOS", out.AdmobIdIOS, file);
    readString(j, "AdmobIdAndriod", out.AdmobIdAndriod, file);
    readHost(j, "iosStoreHost", out.iosStoreHost, file);
    readHost(j, "iosStoreWebHost", out.iosStoreWebHost, file);
    readHost(j, "androidStoreHost", out.androidStoreHost, file);
    readString(j, "moreGamesTerm", out.moreGamesTerm, file);
    if (j.contains("adTestMode")) {
        if (j["adTestMode"].is_boolean()) out.adTestMode = j["adTestMode"].get<bool>();
        else engine::log::error(file + ": /adTestMode: expected true or false");
    }
    readString(j, "adTestBannerId", out.adTestBannerId, file);
    readString(j, "adTestInterstitialId", out.adTestInterstitialId, file);
    readString(j, "adTestRewardId", out.adTestRewardId, file);
    if (j.contains("monsterLinks")) {
        const auto& links = j["monsterLinks"];
        // A list of eleven is refused whole, not cut to ten, and monsterLinks stays empty.
        if (!links.is_array() || links.size() > 10) {
            engine::log::error(file + ": /monsterLinks: expected a list of at most ten links");
        } else {
            for (size_t i = 0; i < links.size(); ++i) {
                if (links[i].is_string()) out.monsterLinks.push_back(links[i].get<std::string>());
                else {
                    engine::log::error(file + ": /monsterLinks/" + std::to_string(i) + ": expected a string");
                    // The empty entry holds the place so that later links keep their index: if the
                    // second of three is a number, the third still lands at index 2.
                    out.monsterLinks.push_back({});
                }
            }
        }
    }
}

const Settings& Settings::get() {
    Loaded& loaded = engine::CoreContext::running<Loaded>();
    if (!loaded.read) reload();
    // The reference points into the engine's record, so a later reload() changes what its holder
    // sees.
    return loaded.settings;
}

}  // namespace game
