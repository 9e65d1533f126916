#pragma once
// SandboxCrateDropper: drops a new crate into the sandbox by copying a template object (kept
// inactive in the scene) with GameObject::instantiate, and plays its click sound. Crates come
// down at a few fixed spots in turn, so a run with the same input builds the same stack.
// At most `maxCrates` copies live at once; past that the oldest one is removed.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class SandboxCrateDropper : public engine::Component {
public:
    static constexpr const char* kTypeName = "SandboxCrateDropper";
    static void describe(engine::TypeBuilder<SandboxCrateDropper>& t);

    engine::Ref<engine::GameObject> crateTemplate;
    std::vector<float> dropX{-1.5f, 0.5f, -0.5f, 1.5f};  // world x of the drop spots, used in turn
    float dropY = 4.0f;
    int maxCrates = 24;
    std::string sound = "click";
    int dropped = 0;

    void awake() override;
    void dropCrate();

    int liveCrates() const;

private:
    std::deque<engine::Ref<engine::GameObject>> crates_;
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
