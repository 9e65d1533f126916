#pragma once
// TextLocalizer: fills the text label on its own object from a language key, and refills it
// whenever the language is set again.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class Localization;

class TextLocalizer : public engine::Component {
public:
    static constexpr const char* kTypeName = "TextLocalizer";
    static void describe(engine::TypeBuilder<TextLocalizer>& t);

    std::string key;
    engine::Ref<engine::Text> text;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void OnLocalize();

private:
    // The table this label subscribed to: a later scene's Localization must not lose a
    // subscriber of the same id.
    engine::Ref<Localization> subscribedTo_;
    int subscription_ = 0;
};

}  // namespace game
