#include "game/state/GameData.hpp"

#include <cerrno>
#include <cstdlib>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "game/common/Localization.hpp"

namespace game {

GameData* GameData::instance = nullptr;
bool GameData::isAdmob = false;
std::string GameData::lastWindow = "startSplash";

GameData* GameData::getInstance() {
    if (!instance) instance = new GameData();
    return instance;
}

void GameData::resetForTests() {
    delete instance;
    instance = nullptr;
}

static const std::string& activeSceneName() { return engine::Engine::instance().scenes().activeSceneName(); }

bool GameData::parseLevelNumber(const std::string& name, int& out) {
    if (name.size() <= 5) return false;
    const char* begin = name.c_str() + 5;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    if (end == begin || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

void GameData::resetData() {
    tutorStep = 0;
    instantCount = 0;
    score = 0;
    const std::string& name = activeSceneName();
    if (name.find("level") == std::string::npos) return;
    int n = 0;
    if (!parseLevelNumber(name, n)) {
        engine::log::warning("scene '" + name + "' has no level number after \"level\"; the level data is kept");
        return;
    }
    cLevel = n;
    timeElasped = 0;
}

// The design tables by level number; numbers outside 1..35 (or a name without one) use the
// last row.
static int levelFromScene() {
    int n = 0;
    if (!GameData::parseLevelNumber(activeSceneName(), n)) return 0;
    return n;
}

int GameData::getBestScore() {
    int n = levelFromScene();
    int v;
    if (n == 1) v = -999949;
    else if (n >= 2 && n <= 4) v = 44;
    else if (n >= 5 && n <= 35) v = 45;
    else v = 40;
    bestScoreBase = v;
    return v;
}

int GameData::getLevelAnum() {
    int n = levelFromScene();
    if (n == 20) return 15;
    if (n >= 1 && n <= 35) return 10;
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
