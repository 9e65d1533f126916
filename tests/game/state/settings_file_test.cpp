// The settings file: values that would change what a URL says or where it points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "game/state/Settings.hpp"
#include "game/ui/PanelMain.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public testsupport::FreshEngineTest {
protected:
    engine::EngineConfig config() const override {
        engine::EngineConfig cfg;
        cfg.assetsDir = dir_;
        return cfg;
    }
    void SetUp() override {
        fs::create_directories(dir_ + "/config");
        FreshEngineTest::SetUp();
    }
    void write(const std::string& json) {
        std::ofstream(dir_ + "/config/settings.json") << json;
        game::Settings::reload();
    }
    testsupport::TempFolder tmp_{"settings-file"};
    const std::string dir_ = tmp_.str();
};

// The settings belong to the engine that read them: a later engine on other assets reads
// its own file (or none) and never sees the values of the one before.
TEST_F(SettingsFile, CarriedOverFromAnEarlierEngine) {
    write(R"({"moreGamesTerm": "first"})");
    EXPECT_EQ(game::Settings::get().moreGamesTerm, "first");

    testsupport::TempFolder other{"settings-file-other"};
    other.write("config/settings.json", R"({"moreGamesTerm": "second"})");
    engine::EngineConfig cfg;
    cfg.assetsDir = other.str();
    start(cfg);
    EXPECT_EQ(game::Settings::get().moreGamesTerm, "second");

    fs::remove(other.file("config/settings.json"));
    start(cfg);
    EXPECT_EQ(game::Settings::get().moreGamesTerm, game::Settings{}.moreGamesTerm);
    EXPECT_EQ(engine::log::count("cannot read settings file", engine::log::Level::Error), 1);
}

TEST_F(SettingsFile, UrlValuesGoIntoUrlsWithoutPercentEncoding) {
    write(R"({"iosStoreWebHost": "search.store.example", "moreGamesTerm": "zombie games&page=2#top/ü"})");
    EXPECT_EQ(game::PanelMain::moreGamesURL(),
              "https://search.store.example/WebObjects/MZSearch.woa/wa/"
              "search?submit=seeAllLockups&media=software&entity=software&term=zombie%20games%26page%3D2%23top%2F%C3%BC");

    // A host that is not a plain host name would send the link elsewhere: refused by name.
    for (const char* host : {"evil.example/x?", "user@evil.example", "a b", "store.example:99999"}) {
        engine::log::clear();
        write(std::string(R"({"iosStoreWebHost": ")") + host + R"(", "moreGamesTerm": "x"})");
        EXPECT_EQ(game::PanelMain::moreGamesURL(), "") << host;
        EXPECT_EQ(engine::log::count("/iosStoreWebHost", engine::log::Level::Error), 1) << host;
    }
    write(R"({"iosStoreWebHost": "store.example:8080", "moreGamesTerm": "x"})");
    EXPECT_EQ(game::PanelMain::moreGamesURL().rfind("https://store.example:8080/", 0), 0u);
}

TEST_F(SettingsFile, OutOfRangeOrDeepValuesLoadAsGarbage) {
    write(R"({"appid": 4294967297})");
    EXPECT_EQ(game::Settings::get().appid, 0);
    EXPECT_EQ(engine::log::count("/appid", engine::log::Level::Error), 1);
    write(R"({"appid": 594812376, "moreGamesTerm": )" + std::string(5000, '[') + std::string(5000, ']') + "}");
    EXPECT_EQ(engine::log::count("nested more than 100 levels deep", engine::log::Level::Error), 1);
}

}  // namespace
