#include "game/state/GameData.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "game/common/Localization.hpp"

namespace game {

GameData* GameData::getInstance() { return &engine::CoreContext::running<GameData>(); }

bool GameData::hasInstance() {
    return engine::CoreContext::bound() && engine::CoreContext::get().findState<GameData>() != nullptr;
}

static const std::string& activeSceneName() { return engine::Engine::instance().scenes().activeSceneName(); }
// A level loaded from a file (the player's own) is no level of the list, whatever its name.
static bool activeSceneIsFile() { return !engine::Engine::instance().scenes().activeSceneFile().empty(); }

// Digits only: a sign, a space or anything after the number makes the name no level name.
bool GameData::parseLevelNumber(const std::string& name, int& out) {
    if (name.size() <= 5 || !std::isdigit(static_cast<unsigned char>(name[5]))) return false;
    const char* end = name.data() + name.size();
    int v = 0;
    auto [p, ec] = std::from_chars(name.data() + 5, end, v);
    if (ec != std::errc() || p != end) return false;
    out = v;
    return true;
}

void GameData::resetData() {
    tutorStep = 0;
    instantCount = 0;
    score = 0;
    const std::string& name = activeSceneName();
    if (activeSceneIsFile()) {
        cLevel = 0;
        timeElasped = 0;
        return;
    }
    if (name.find("level") == std::string::npos) return;
    int n = 0;
    if (!parseLevelNumber(name, n)) {
        engine::log::warning("scene '" + name + "' has no level number after \"level\"; the level data is kept");
        return;
    }
    cLevel = n;
    timeElasped = 0;
}

int GameData::totalLevel() {
    int last = 0;
    for (const auto& entry : engine::Engine::instance().scenes().buildList()) {
        int n = 0;
        if (parseLevelNumber(entry.name, n)) last = std::max(last, n);
    }
    return last;
}

// The design tables by level number; numbers outside the game's levels (or a name without
// one) use the last row.
static int levelFromScene() {
    int n = 0;
    if (activeSceneIsFile() || !GameData::parseLevelNumber(activeSceneName(), n)) return 0;
    return n;
}

int GameData::getBestScore() {
    int n = levelFromScene();
    int v;
    if (n == 1) v = -999949;
    else if (n >= 2 && n <= 4) v = 44;
    else if (n >= 5 && n <= totalLevel()) v = 45;
    else v = 40;
    bestScoreBase = v;
    return v;
}

int GameData::getLevelAnum() {
    int n = levelFromScene();
    if (n == 20) return 15;
    if (n >= 1 && n <= totalLevel()) return 10;
    return 5;
}

int GameData::GetSystemLaguage() {
    (void)engine::Application::systemLanguage();
    return 0;
}

std::string GameData::getTutorText(int tutorIndex) {
    if (tutorIndex == 1) return Localization::Get("tutorText1");
    return "";
}

}  // namespace game
