/*
 * Keeps one object of a list active and the rest inactive, and mirrors the active index in the
 * preference store. awake() restores the index; after that ChangeNext, ChangePrevious and Show all
 * move through step(), which hides the old object, shows the new one and saves.
 */
#include "game/shop/CharacterSelect.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/shop/SkinIndex.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

void CharacterSelect::describe(engine::TypeBuilder<CharacterSelect>& t) {
    t.field("skins", &CharacterSelect::skins);
    t.field("selectebCharacter", &CharacterSelect::selectebCharacter);
    t.message("ChangeNext", &CharacterSelect::ChangeNext);
    t.message("ChangePrevious", &CharacterSelect::ChangePrevious);
}

void CharacterSelect::setShown(int index, bool on) {
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) return;
    if (engine::GameObject* g = skins[static_cast<std::size_t>(index)].get()) g->setActive(on);
}

void CharacterSelect::awake() {
    auto index = clampSkinIndex(engine::Prefs::getInt(keys::selectedCharacter, 0), skins.size(),
                                "CharacterSelect on '" + name() + "'", keys::selectedCharacter);
    // With no usable saved index the choice falls back to 0; for an empty list setShown() then
    // ignores it.
    selectebCharacter = index ? static_cast<int>(*index) : 0;
    for (auto& g : skins)
        if (g) g->setActive(false);
    setShown(selectebCharacter, true);
}

void CharacterSelect::step(int by) {
    if (skins.empty()) return;
    const int n = static_cast<int>(skins.size());
    setShown(selectebCharacter, false);
    // Adding n lifts a negative remainder back into range: with 3 skins, index 0 and by = -1, the
    // remainder -1 becomes 2.
    selectebCharacter = ((selectebCharacter + by) % n + n) % n;
    setShown(selectebCharacter, true);
    engine::Prefs::setInt(keys::selectedCharacter, selectebCharacter);
}

void CharacterSelect::Show(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size() || index == selectebCharacter) return;
    // Passing the difference lands on index without wrapping: from 4 to 1 is a step of -3.
    step(index - selectebCharacter);
}

void CharacterSelect::ChangeNext() { step(1); }
void CharacterSelect::ChangePrevious() { step(-1); }

}  // namespace game
