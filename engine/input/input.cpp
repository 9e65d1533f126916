/*
 * Static front for the current InputModule, so components can read input without holding the
 * module. Reads go through state(), which falls back to an empty InputState when no module is
 * installed; calls that change something go to the module directly and do nothing without one.
 */
#include "engine/input/input.hpp"

#include "engine/input/input_module.hpp"

namespace engine {

namespace {
const InputState& state() {
    // One shared empty state gives the readers that return references something lasting to refer
    // to.
    static const InputState empty;
    InputModule* m = InputModule::current();
    return m ? m->state() : empty;
}
constexpr float mouseAxisScale = 0.1f;
}  // namespace

const std::vector<Touch>& Input::touches() { return state().touches(); }
int Input::touchCount() { return static_cast<int>(state().touches().size()); }
Touch Input::getTouch(int index) {
    const auto& t = state().touches();
    // The negative test comes first, since the cast to size_t below would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}

std::optional<Touch> Input::mouseTouch() {
    InputModule* m = InputModule::current();
    return m ? m->mouseTouch() : std::nullopt;
}

bool Input::getMouseButtonDown(int button) { return state().mouseButtonDown(button); }
bool Input::getMouseButton(int button) { return state().mouseButton(button); }
bool Input::getMouseButtonUp(int button) { return state().mouseButtonUp(button); }
glm::vec2 Input::mousePosition() { return state().mousePosition(); }
glm::vec2 Input::scrollDelta() { return state().scrollDelta(); }
const std::string& Input::typedText() { return state().typedText(); }

// A movement of 25 pixels reads as 2.5. Names must match exactly, case included.
float Input::getAxis(const std::string& name) {
    if (name == "Mouse X") return state().mouseMotion().x * mouseAxisScale;
    if (name == "Mouse Y") return state().mouseMotion().y * mouseAxisScale;
    return 0.0f;
}

bool Input::getKeyDown(KeyCode key) { return state().keyDown(key); }
bool Input::getKey(KeyCode key) { return state().key(key); }
bool Input::getKeyUp(KeyCode key) { return state().keyUp(key); }
bool Input::backKeyDown() { return state().keyDown(KeyCode::Escape); }
void Input::swallowKeyPresses() {
    if (InputModule* m = InputModule::current()) m->state().swallowKeyPresses();
}

const std::vector<PointerEvent>& Input::pointerEvents() { return state().pointerEvents(); }
void Input::claimPress(int id) {
    if (InputModule* m = InputModule::current()) m->state().claimPress(id);
}
bool Input::pressClaimed(int id) { return state().pressClaimed(id); }
int Input::pointerIdOf(const Touch& t) {
    InputModule* m = InputModule::current();
    // The conditional makes a temporary optional, which the const reference keeps alive until the
    // function returns.
    const std::optional<Touch>& mouse = m ? m->mouseTouch() : std::nullopt;
    // The mouse's touch is recognised by its finger id, so a touch sharing that id would get the
    // mouse's pointer id too.
    return mouse && mouse->fingerId == t.fingerId ? mousePointerId : t.fingerId;
}

void Input::playScript(std::vector<ScriptedAction> actions) {
    if (InputModule* m = InputModule::current()) m->playScript(std::move(actions));
}
void Input::addScript(std::vector<ScriptedAction> actions) {
    if (InputModule* m = InputModule::current()) m->addScript(std::move(actions));
}
// Without a module there is nothing to play, so this reads as finished and code waiting for the
// end of a script does not wait forever.
bool Input::scriptFinished() {
    InputModule* m = InputModule::current();
    return !m || m->scriptFinished();
}

}  // namespace engine
