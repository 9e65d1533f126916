#pragma once
// CharacterSelect: a carousel showing one object of `skins` at a time. It restores the saved
// choice ("SelectebCharacter") when it is created; ChangeNext and ChangePrevious (bound to its
// arrows) step with wrap-around and save the new index. Show(index) turns it to one look (the
// shop does so when a skin is bought or put on) and saves that index too.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class CharacterSelect : public engine::Component {
public:
    static constexpr const char* kTypeName = "CharacterSelect";
    static void describe(engine::TypeBuilder<CharacterSelect>& t);

    std::vector<engine::Ref<engine::GameObject>> skins;
    int selectebCharacter = 0;

    void awake() override;
    void ChangeNext();
    void ChangePrevious();
    // An index outside the list changes nothing.
    void Show(int index);

private:
    void step(int by);
    void setShown(int index, bool on);
};

}  // namespace game
