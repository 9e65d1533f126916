#pragma once
// Every key of the preference store, in one place: each writer and reader builds its key
// here. Numbered keys append the number in plain decimal; item keys append a fixed suffix.
#include <string>

namespace game::keys {

inline std::string levelScore(int levelNumber) { return "levelScore_" + std::to_string(levelNumber); }  // 1..GameData::totalLevel()
inline std::string levelStar(int levelIndex) { return "levelStar_" + std::to_string(levelIndex); }      // 0..34
inline constexpr const char* levelPassed = "levelPassed";
inline constexpr const char* sound = "sound";  // 1 = music muted
inline constexpr const char* sfx = "sfx";      // 1 = effects muted
inline constexpr const char* coins = "Coins";
inline constexpr const char* skinNum = "skinNum";
inline std::string itemBuy(const std::string& item) { return item + "Buy"; }
inline std::string itemEquip(const std::string& item) { return item + "equip"; }
inline constexpr const char* selectedCharacter = "SelectebCharacter";
inline constexpr const char* buttonTran = "buttonTran";  // a float

}  // namespace game::keys
