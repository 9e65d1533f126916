#pragma once
// Small helpers the editor's screen files share: language lines with their values filled in,
// labels set only when they change, the chosen buttons' tint, and a copy of an object's children.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"

namespace game::editorui {

// The tint of the chosen tool, piece or speed button.
inline const engine::Color kChosen{1.0f, 0.84f, 0.4f, 1.0f};

// "%1" and "%2" in a localized line take the values.
inline std::string fill(std::string text, const std::string& a, const std::string& b = {}) {
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"%1", &a}, {"%2", &b}}) {
        const size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, 2, *value);
    }
    return text;
}

inline std::string tr(const std::string& key) { return Localization::Get(key); }

// Setting a label's text draws it anew: only a change does that.
inline void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get(); text && text->text != s) text->setText(s);
}

// The children of an object, copied: the loop bodies may destroy some of them.
inline std::vector<engine::Transform*> childrenOf(engine::GameObject& g) {
    std::vector<engine::Transform*> out;
    for (int i = 0; i < g.transform().childCount(); ++i) out.push_back(g.transform().child(i));
    return out;
}

}  // namespace game::editorui
