#pragma once
// GameData: the record of the level being played and of the progress loaded from the
// preference store. One per engine: made on first use and gone with the engine, so a new
// engine starts from a fresh record. The level controller and the tutorial component of the
// current scene register themselves here so actors can reach them; those references read as
// none once their scene is gone.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace game {

class MainScript;
class GameMain;

class GameData {
public:
    // The running engine's record (made now if it has none).
    static GameData* getInstance();
    static bool hasInstance();

    int cLevel = 0;
    int interval = 1;
    int timeElasped = 0;
    int cLevelStar = 0;
    int cLevelScore = 0;
    engine::Ref<MainScript> main;
    engine::Ref<GameMain> maing;
    int levelPassed = 0;
    int isSoundOn = 0;
    int isSfxOn = 0;
    int bestScore = 0;
    std::vector<int> lvStar;  // empty until the sound manager's start-up fills one entry a level
    int bestScoreBase = 0;

    // Declared for the scenes; nothing reads them.
    int tutorStep = 0, instantCount = 0, nItem = 0, nPlayer = 0, gDir = 1, starCollected = 0, score = 0,
        nAnmu = 50;
    bool isNotEdit = false;
    float nStars = 0.0f;
    std::vector<engine::Ref<engine::Transform>> startArrange;
    std::vector<int> levelScore, levelStar;
    bool isAdmob = false;
    std::string lastWindow = "startSplash";

    void resetData();
    int getBestScore();
    int getLevelAnum();
    int GetSystemLaguage();
    std::string getTutorText(int tutorIndex);

    // The level number written after "level" in a scene name ("level12" → 12); none unless
    // the rest of the name is digits only and fits an int. Every reader of a level number
    // from a scene name goes through this.
    static bool parseLevelNumber(const std::string& sceneName, int& out);

    // How many levels the game has: the highest level number of the running engine's build
    // list, which lists every assets/levels/level<N>.level (the levels run from 1 with no
    // gap; the game says so at start-up when one is missing).
    static int totalLevel();
};

}  // namespace game
