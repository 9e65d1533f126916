/*
 * Defines the class-wide constants and passes the store and ad identifiers through from Settings,
 * which is asked again on each call.
 */
#include "game/state/Const.hpp"

#include "engine/core/type_registry.hpp"
#include "game/state/Settings.hpp"

namespace game {

// Unlike the constants below, this one is writable and starts empty.
std::string Const::deviceType;
const std::string Const::IPAD = "ipad";
const std::string Const::IPHONE = "iphone";
const std::string Const::IPHONE5 = "iphone5";
const std::string Const::LEADER_BOARD_ID = "com.Quarnel.bramPike";
const std::string Const::AndroidBuddleId = "com.Quarnel.bramPike";
const bool Const::IS_PC = false;
const int Const::Gravity = 10;

void Const::describe(engine::TypeBuilder<Const>&) {}

int Const::appid() { return Settings::get().appid; }
// Returned by value, so the caller's string is unaffected by a later Settings::reload().
std::string Const::wp8ID() { return Settings::get().wp8ID; }
std::string Const::AdmobIdIOS() { return Settings::get().AdmobIdIOS; }
std::string Const::AdmobIdAndriod() { return Settings::get().AdmobIdAndriod; }

}  // namespace game
