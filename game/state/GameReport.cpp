#include "game/state/GameReport.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/runtime/run_report.hpp"
#include "game/level/GameMain.hpp"
#include "game/level/MainScript.hpp"
#include "game/shop/CoinText.hpp"
#include "game/state/GameData.hpp"

namespace game {

namespace {
// A registered component as the path of its object; none once its scene is gone.
nlohmann::json componentPath(const engine::Component* c) {
    return c ? nlohmann::json(c->gameObject().path()) : nlohmann::json();
}

nlohmann::json gameDataJson(const GameData& d) {
    nlohmann::json arrange = nlohmann::json::array();
    for (const auto& t : d.startArrange) arrange.push_back(t ? nlohmann::json(t->gameObject().path()) : nlohmann::json());
    return {
        {"cLevel", d.cLevel},
        {"interval", d.interval},
        {"timeElasped", d.timeElasped},
        {"cLevelStar", d.cLevelStar},
        {"cLevelScore", d.cLevelScore},
        {"main", componentPath(d.main.get())},
        {"maing", componentPath(d.maing.get())},
        {"totalLevel", GameData::totalLevel()},
        {"levelPassed", d.levelPassed},
        {"isSoundOn", d.isSoundOn},
        {"isSfxOn", d.isSfxOn},
        {"bestScore", d.bestScore},
        // Absent until the sound manager's start-up has read the stars.
        {"lvStar", d.lvStar.empty() ? nlohmann::json() : nlohmann::json(d.lvStar)},
        {"bestScoreBase", d.bestScoreBase},
        {"tutorStep", d.tutorStep},
        {"instantCount", d.instantCount},
        {"nItem", d.nItem},
        {"nPlayer", d.nPlayer},
        {"gDir", d.gDir},
        {"starCollected", d.starCollected},
        {"score", d.score},
        {"nAnmu", d.nAnmu},
        {"isNotEdit", d.isNotEdit},
        {"nStars", d.nStars},
        {"startArrange", std::move(arrange)},
        {"levelScore", d.levelScore},
        {"levelStar", d.levelStar},
        {"isAdmob", d.isAdmob},
        {"lastWindow", d.lastWindow},
    };
}
}  // namespace

void addGameReportSection() {
    engine::report::addSection("game", [] {
        nlohmann::json g;
        g["isPaused"] = MainScript::flags().isPaused;
        g["isWin"] = MainScript::flags().isWin;
        g["isFail"] = MainScript::flags().isFail;
        g["timeScale"] = engine::Time::timeScale();
        g["Coin"] = CoinText::Coin();  // the in-memory coin count, next to the saved "Coins"
        // The record is made on first use; a report does not make it.
        g["GameData"] = GameData::hasInstance() ? gameDataJson(*GameData::getInstance()) : nlohmann::json();
        return g;
    });
}

}  // namespace game
