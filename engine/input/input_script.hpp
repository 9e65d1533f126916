#pragma once
// Input script files: timed taps, drags and keys that a headless run plays as if a player
// made them. One action a line: `<seconds> <action> <arguments>`, times in unscaled seconds
// from the start of the run and never decreasing; blank lines and lines starting with `#`
// are skipped.
//   tap <object name or path>        the rest of the line, spaces included; "name#2" is
//                                    the second object of a name several share
//   tap <x> <y>                      screen pixels, origin bottom left
//   drag <x1> <y1> <x2> <y2> <secs>  a straight-line drag lasting secs
//   type <text>                      types the rest of the line, as a keyboard would
//   key <name>                       back, escape, return, space, f11, kp_plus, kp_minus,
//                                    up, down, left, right, ctrl, delete, a letter or a digit;
//                                    "ctrl+z" holds both keys together
//   ad <command> [<argument>]        drives the scripted ad network (adScriptCommands below)
//   pad plug | pad unplug            plugs in or pulls out a scripted game controller
//   pad <button>                     presses and releases a pad button: a, b, x, y, start,
//                                    back, or up/down/left/right on the d-pad
//   pad stick <x> <y>                holds the left stick there (each -1..1, y up; 0 0 lets go)
// Parsing only checks the text; objects are looked up when the action plays.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace engine {

struct ScriptedAction {
    double time = 0.0;
    enum Kind { TapObject, TapPoint, Drag, Key, Ad, Pad, Type } kind = TapPoint;
    std::string object;  // TapObject
    glm::vec2 a{0.0f};   // TapPoint position, Drag start, Pad stick
    glm::vec2 b{0.0f};   // Drag end
    double duration = 0.0;
    std::string key;     // Key, as written; Type: the text
    std::vector<std::string> words;  // Ad, Pad: the command and its arguments
    int line = 0;        // line of the file, for messages at play time
    std::string source;  // the file it came from, for messages at play time; empty: "input script"
};

// The ad commands and what each takes: "banner", "interstitial", "rewarded" or "all" (a
// kind), "on" or "off" (a switch), or nothing.
//   fill <kind>     later loads of the kind succeed (the start)
//   nofill <kind>   later loads of the kind fail
//   hold <kind>     later loads of the kind wait for `loaded` or `failed`
//   loaded <kind>   the newest ad of the kind (not "all") reports its load now
//   failed <kind>   the newest ad of the kind (not "all") reports a failed load now
//   reward <switch> watched rewarded ads pay their reward (on at the start)
//   stay <switch>   a shown full-screen ad stays up until `close` (off: it closes at once)
//   close           the full-screen ad that is up closes; a rewarded one pays first
// Returns what is wrong with the command words, or empty.
std::string checkAdCommand(const std::vector<std::string>& words);

// The script's actions, or, for a bad line, "line N: <what>" and no actions at all.
Result<std::vector<ScriptedAction>> parseInputScript(const std::string& text);

}  // namespace engine
