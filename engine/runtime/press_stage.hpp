#pragma once
// PressStage: the fixed order in which a frame's presses are handed out. The engine runs the
// stages one after the other, each over every module, so who sees a press first follows from
// the stage a module takes part in, never from the order the modules were installed in.
//   Land       device events of the frame (queued when they arrived) and the input script's
//              due actions enter the frame's input state: a scripted press and a real one
//              enter at the same point and are the same from here on
//   Overlay    what covers the whole game (a full-screen ad card) claims every press and key
//   Interface  the topmost interface graphic takes the press (dialogs, lists and panels are
//              interface objects over the rest, so they take presses before what lies under)
//   World      a press nobody claimed reaches the objects under it
//   Focus      keyboard and gamepad focus moves over what the presses left
// A press claimed at one stage is marked so (PointerEvent::claimed) and later stages pass it by.
#include <array>

namespace engine {

enum class PressStage { Land, Overlay, Interface, World, Focus };

inline constexpr std::array<PressStage, 5> kPressStages = {PressStage::Land, PressStage::Overlay,
                                                           PressStage::Interface, PressStage::World,
                                                           PressStage::Focus};

// "land", "overlay", "interface", "world", "focus".
constexpr const char* pressStageName(PressStage s) {
    switch (s) {
        case PressStage::Land: return "land";
        case PressStage::Overlay: return "overlay";
        case PressStage::Interface: return "interface";
        case PressStage::World: return "world";
        case PressStage::Focus: return "focus";
    }
    return "?";
}

}  // namespace engine
