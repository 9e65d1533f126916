/*
 * Drives the tutorial's instruction objects and the box button from the current level number in
 * GameData. start looks the objects up and leaves instruct0 showing. After that the trigger
 * callbacks act in level 2, and the three messages switch lines through hideAllTutor in levels 2,
 * 3 and 6.
 */
#include "game/level/TriggerArea.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics3d/collider.hpp"
#include "game/state/GameData.hpp"

namespace game {

void TriggerArea::describe(engine::TypeBuilder<TriggerArea>& t) {
    t.passive();  // shows and hides tutorial lines and the box button as a zombie passes
    t.field("instruct0", &TriggerArea::instruct0);
    t.field("instruct1", &TriggerArea::instruct1);
    t.field("instruct100", &TriggerArea::instruct100);
    t.field("btnBox", &TriggerArea::btnBox);
    t.message("boxCreated", &TriggerArea::boxCreated);
    t.message("destroyBox", &TriggerArea::destroyBox);
    t.message("collectedEnough", &TriggerArea::collectedEnough);
}

static int level() { return GameData::getInstance()->cLevel; }

static void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

void TriggerArea::start() {
    // Looked up before anything is hidden, because find does not return inactive objects.
    instruct0 = engine::Ref(engine::GameObject::find("instruct0"));
    instruct1 = engine::Ref(engine::GameObject::find("instruct1"));
    instruct100 = engine::Ref(engine::GameObject::find("instruct100"));
    btnBox = engine::Ref(engine::GameObject::find("btnBox"));
    if (!btnBox)
        engine::log::error("TriggerArea on '" + name() + "': the scene has no active object \"btnBox\"");
    if (level() <= 2) setActive(btnBox, false);
    hideAllTutor(0);
}

void TriggerArea::hideAllTutor(int onlyshow) {
    // Collected once: hidden instructions are no longer found by tag afterwards.
    if (instructs.empty())
        for (engine::GameObject* g : engine::GameObject::findGameObjectsWithTag("instructs")) instructs.emplace_back(g);
    // The whole name is compared, so 1 shows instruct1 and hides instruct100.
    const std::string shown = "instruct" + std::to_string(onlyshow);
    for (auto& obj : instructs)
        if (obj) obj->setActive(obj->name() == shown);
}

// With no object tagged "boxicon", entering hides instruct0 and shows the button but brings up no
// further line.
void TriggerArea::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || level() != 2) return;
    bool anyBox = !engine::GameObject::findGameObjectsWithTag("boxicon").empty();
    setActive(instruct0, false);
    if (anyBox && instruct1) {
        setActive(instruct1, true);
        setActive(instruct100, true);
    }
    setActive(btnBox, true);
}

void TriggerArea::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || level() != 2) return;
    bool anyBox = !engine::GameObject::findGameObjectsWithTag("boxicon").empty();
    if (instruct0 && anyBox) setActive(instruct0, true);
    if (instruct1) {
        setActive(instruct1, false);
        setActive(instruct100, false);
    }
    // With no "boxicon" object left, the button stays on after the exit and instruct0 is not
    // brought back.
    if (btnBox && anyBox) setActive(btnBox, false);
}

void TriggerArea::boxCreated() {
    if (level() == 2) hideAllTutor(2);
    else if (level() == 6) hideAllTutor(1);
}

void TriggerArea::destroyBox() {
    // -1 asks for the name "instruct-1"; with no such object, all instructions go off.
    if (level() == 6) hideAllTutor(-1);
}

void TriggerArea::collectedEnough() {
    if (level() == 3) hideAllTutor(1);
}

}  // namespace game
