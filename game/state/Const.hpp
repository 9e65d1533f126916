#pragma once
// Const: compiled-in names and identifiers, class-wide. The store and advertising ids come
// from the settings file (game/state/Settings.hpp). As a component it does nothing, so it
// may sit on a scene object.
#include <string>

#include "engine/core/component.hpp"

namespace game {

class Const : public engine::Component {
public:
    static constexpr const char* kTypeName = "Const";
    static void describe(engine::TypeBuilder<Const>& t);

    static std::string deviceType;
    static const std::string IPAD, IPHONE, IPHONE5;
    static const std::string LEADER_BOARD_ID;
    static const std::string AndroidBuddleId;
    static const bool IS_PC;
    static const int Gravity;
    // Settings, read from the configuration file on first use.
    static int appid();
    static std::string wp8ID();
    static std::string AdmobIdIOS();
    static std::string AdmobIdAndriod();
};

}  // namespace game
