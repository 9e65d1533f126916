#pragma once
// The two animated pickers. Each steps a class-wide counter through its entries with
// wrap-around (logging the new value before it wraps) and plays the animator state of the
// current entry: "monster_<k>" for ButtonMonster's ten, "Snail_<k>" for ButtonSnail's
// fourteen, k counted from 0. ButtonMonster also keeps the web link of its current entry and
// opens it through the system's URL opener; links left empty in the scene come from the
// settings file. Creating either picker resets its counter to 1. The counters are 64-bit, so
// no amount of stepping can overflow them.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Animator;
}

namespace game {

class ButtonMonster : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonMonster";
    static constexpr std::int64_t kEntries = 10;
    static void describe(engine::TypeBuilder<ButtonMonster>& t);

    // The entry shown, shared by the pickers of the running engine (1..kEntries).
    static std::int64_t& Monster();
    engine::Ref<engine::Animator> animator;
    std::string link1, link2, link3, link4, link5, link6, link7, link8, link9, link10;
    std::string _actualLink;

    void awake() override;
    void ClickMonsterRight();
    void ClickMonsterLeft();
    void SetLink();
    void ClickURL();
    void AnimMonster();

private:
    std::string* link(std::int64_t n);
};

class ButtonSnail : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonSnail";
    static constexpr std::int64_t kEntries = 14;
    static void describe(engine::TypeBuilder<ButtonSnail>& t);

    static std::int64_t& Monster();  // as ButtonMonster's
    engine::Ref<engine::Animator> animator;

    void awake() override;
    void ClickMonsterRight();
    void ClickMonsterLeft();
    void AnimSnail();
};

}  // namespace game
