#pragma once
// TriggerArea: a 3D trigger zone of the tutorial levels. It switches the instruction objects
// (tagged "instructs", named "instruct<N>") and the button "btnBox" as the object tagged
// "Player" enters or leaves the zone in level 2, and through three operations bound in the
// scenes. Only one instruction is shown at a time by hideAllTutor; the zone itself is scene
// content (a trigger collider on the same object).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class TriggerArea : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerArea";
    static void describe(engine::TypeBuilder<TriggerArea>& t);

    engine::Ref<engine::GameObject> instruct0;
    engine::Ref<engine::GameObject> instruct1;
    engine::Ref<engine::GameObject> instruct100;
    engine::Ref<engine::GameObject> btnBox;
    std::vector<engine::Ref<engine::GameObject>> instructs;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void boxCreated();
    void destroyBox();
    void collectedEnough();

private:
    void hideAllTutor(int onlyshow);
};

}  // namespace game
