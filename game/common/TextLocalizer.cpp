/*
 * Ties one label to the scene's Localization: it subscribes on waking, refills at each
 * notification and leaves when destroyed.
 */
#include "game/common/TextLocalizer.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"

namespace game {

void TextLocalizer::describe(engine::TypeBuilder<TextLocalizer>& t) {
    t.passive();  // sets a label's text
    t.field("key", &TextLocalizer::key);
}

void TextLocalizer::awake() {
    text = engine::Ref(gameObject().getComponent<engine::Text>());
    if (!text || key.empty()) {
        // Removes only this component; the object and its label stay.
        engine::GameObject::destroy(this);
        return;
    }
    if (Localization* l = Localization::Instance()) {
        subscription_ = l->onLocalize.add([this] { OnLocalize(); });
        subscribedTo_ = engine::Ref(l);
    }
}

void TextLocalizer::onEnable() {
    // Skips the fill when awake() has just given the component up for want of a label or key.
    if (!isDestroying()) OnLocalize();
}

void TextLocalizer::onDestroy() {
    // An id of 0 means it never subscribed. IsInstance() is false without a bound engine and,
    // unlike Instance(), neither searches nor warns.
    if (subscription_ && Localization::IsInstance())
        if (Localization* l = subscribedTo_.get()) l->onLocalize.remove(subscription_);
    subscription_ = 0;
    subscribedTo_.reset();
}

void TextLocalizer::OnLocalize() {
    if (text) text->text = Localization::Get(key);
}

}  // namespace game
