/*
 * Sets the game up inside the engine: registerGame runs the type registration functions, then
 * installs the overlay, the load error notice, the report section and the level loader, and last
 * loads the build list. The functions defined here all add to the one shared TypeRegistry. Build
 * list problems are logged, not returned, so registerGame has no failure for its caller to handle.
 */
#include "game/register.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/core/type_registry.hpp"
#include "game/audio/SoundCue.hpp"
#include "game/audio/musicScript.hpp"
#include "game/common/Localization.hpp"
#include "game/common/TextLocalizer.hpp"
#include "game/services/AdScenePieces.hpp"
#include "game/services/AdmobAdsManager.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/LeaderboardOverlay.hpp"
#include "game/state/Const.hpp"
#include "game/state/GameData.hpp"
#include "game/state/GameReport.hpp"
#include "game/ui/LoadErrorNotice.hpp"

namespace game {

void registerStateTypes() { engine::TypeRegistry::instance().add<Const>(); }

void registerCommonTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<Localization>();
    r.add<TextLocalizer>();
}

void registerAudioTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<musicScript>();
    r.add<SoundCue>();
}

void registerServicesTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<LeaderboardOverlay>();
    r.add<AdmobAdsManager>();
    r.add<AdsManager>();
    r.add<InitAdmob>();
    r.add<MobInterAd>();
    r.add<ReloadAdmobBanner>();
    r.add<QV_HideBanner>();
    r.add<QV_Description>();
}

namespace {
// The levels are found from their files (the build list's "files" entry); they must run from
// 1 with no gap, or level select would offer a level that does not exist.
void checkLevelNumbers(const std::vector<engine::BuildEntry>& list) {
    // Entries whose name does not parse as a level number are left out, so they cannot count as
    // gaps.
    std::vector<int> numbers;
    for (const engine::BuildEntry& e : list) {
        int n = 0;
        if (GameData::parseLevelNumber(e.name, n)) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    // Once sorted, index i must hold i + 1: with 1, 2, 4, index 2 holds 4 instead of 3 and level3
    // is reported. An empty list skips the loop, so numbers.back() always has an element.
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != static_cast<int>(i) + 1) {
            engine::log::error("levels: level" + std::to_string(i + 1) + " is missing (the build list has " +
                               std::to_string(numbers.size()) + " levels up to level" + std::to_string(numbers.back()) +
                               "; they must run from 1 with no gap)");
            // A gap shifts the numbers after it too, so one message is enough.
            return;
        }
}
}  // namespace

void registerGame(engine::Engine& engine) {
    registerStateTypes();
    registerCommonTypes();
    registerAudioTypes();
    registerServicesTypes();
    registerLevelCoreTypes();
    registerActorTypes();
    registerUiTypes();
    registerMenuTypes();
    registerSandboxTypes();
    registerExtrasTypes();
    registerShopTypes();
    registerEditorUiTypes();

    LeaderboardOverlay::install(engine);
    LoadErrorNotice::install(engine);
    addGameReportSection();
    registerLevelLoader(engine);
    // A web page cannot close itself: the exit dialog's "yes" leads back to the title there.
    engine::Application::setBrowserQuitScene("MainMenu");

    std::string buildList = engine.assetPath("scenes/build.json");
    std::error_code ec;
    // With ec passed in, a failed lookup gives false instead of throwing; the registrations above
    // stay in place.
    if (!std::filesystem::exists(buildList, ec)) return;
    if (auto listed = engine.scenes().loadBuildList(buildList); !listed) engine::log::error(listed.error());
    // Also runs after a failed load, on whatever entries the scenes then hold.
    checkLevelNumbers(engine.scenes().buildList());
}

}  // namespace game
