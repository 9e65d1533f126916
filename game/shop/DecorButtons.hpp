#pragma once
// Small decorative interface pieces for the scenes:
//   SwitchImageButton  shows image1 at start; each ChangeButtonImage() shows image1 or
//                      image2 in turn (the first press leaves image1)
//   ToggleButton       a toggle that tints its target with its pressed colour while on and
//                      its normal colour while off, after its own click handling
//   clickbutton        twelve operations that log their label and load a scene by its
//                      position in the build list (ClickSound only logs)
//   scoremanager       a label counting up by one a frame from 989959 (a class-wide count)
//   RewardsManager     a label counting "1%", "2%", ... a frame, uncapped
// The counts are 64-bit: a label left running can never overflow.
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace game {

class SwitchImageButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "SwitchImageButton";
    static void describe(engine::TypeBuilder<SwitchImageButton>& t);
    std::shared_ptr<engine::Sprite> image1;
    std::shared_ptr<engine::Sprite> image2;
    bool on = false;

    void start() override;
    void ChangeButtonImage();

private:
    void show(const std::shared_ptr<engine::Sprite>& s);
};

class ToggleButton : public engine::Toggle {
public:
    static constexpr const char* kTypeName = "ToggleButton";
    static void describe(engine::TypeBuilder<ToggleButton>& t);
    void click() override;
};

class clickbutton : public engine::Component {
public:
    static constexpr const char* kTypeName = "clickbutton";
    static void describe(engine::TypeBuilder<clickbutton>& t);
    void ClickObtions();
    void ClickPlay();
    void ClickSound();
    void ClickMenu();
    void ClickGame();
    void ClickReturn();
    void ClickExit();
    void ClickRestart();
    void ClickLoose();
    void ClickRewards();
    void ClickLogin();
    void ClickCharacter();

private:
    static void go(const char* label, int buildIndex);
};

class scoremanager : public engine::Component {
public:
    static constexpr const char* kTypeName = "scoremanager";
    static void describe(engine::TypeBuilder<scoremanager>& t);
    static std::int64_t& score();  // the running engine's count
    engine::Ref<engine::Text> text;
    void awake() override;
    void update() override;
};

class RewardsManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "RewardsManager";
    static void describe(engine::TypeBuilder<RewardsManager>& t);
    std::int64_t count = 0;
    engine::Ref<engine::Text> text;
    void awake() override;
    void update() override;
};

}  // namespace game
