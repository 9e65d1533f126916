/*
 * Records a won level's score, stars and progress in the preference store, writing each only when
 * it does not lower what is saved.
 */
#include "game/state/WinRecord.hpp"

#include "engine/prefs/pref_store.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

void saveWin(int level, int score, int stars) {
    if (level < 1) return;  // a level that is none of the numbered ones keeps no record
    engine::Prefs::Batch batch;
    const std::string scoreKey = keys::levelScore(level);
    if (score >= engine::Prefs::getInt(scoreKey, 0)) engine::Prefs::setInt(scoreKey, score);
    // Scores are keyed by level number but stars by one less: level 12 uses levelScore_12 and
    // levelStar_11.
    const int index = level - 1;
    const std::string starKey = keys::levelStar(index);
    if (index >= 0 && level <= GameData::totalLevel() && stars >= engine::Prefs::getInt(starKey, 0))
        engine::Prefs::setInt(starKey, stars);
    const int passed = engine::Prefs::getInt(keys::levelPassed, 0);
    // The last level does not move the marker, as no level follows it: with 35 levels the highest
    // value written is 34.
    if (level >= passed && level < GameData::totalLevel()) engine::Prefs::setInt(keys::levelPassed, level);
}

}  // namespace game
