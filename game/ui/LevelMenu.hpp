#pragma once
// LevelMenu: the level-select screen, on the scene object "Canvas". From one template level
// button (inside page 0's container, inside the page row) and one template page dot it
// builds the pages of `perpage` buttons with their numbers, locks and stars, the dots, the
// total score and the continue label. Pages move by drags and flicks (through SwipeHandler),
// by dots and by GoLeft/GoRight, with a 0.3 s tween of the page row that ignores the time
// scale. Every scene change except the direct loads fades the `mask` image to black first;
// the screen opens with a fade from black, during which level taps only click.
//
// Expected hierarchy: the page row holds the page containers side by side W apart (W = the
// width of the child "bg"), and a drag moves the children of "mainContainer". Keep the page
// row as the only child of "mainContainer" so that drags and page tweens move the same
// object and a drag leaves no offset behind.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Image;
}

namespace game {

class LevelMenu : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelMenu";
    static void describe(engine::TypeBuilder<LevelMenu>& t);

    engine::Ref<engine::GameObject> levelButton;
    engine::Ref<engine::GameObject> dot;
    int perpage = 10;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> mainContainer;
    std::vector<engine::Ref<engine::GameObject>> groups;
    std::vector<engine::Ref<engine::GameObject>> gContainer;
    std::vector<engine::Ref<engine::GameObject>> pageDots;
    int page = 0;
    int pages = 4;
    bool isMoving = false;
    bool canmove = true;

    void start() override;
    // A turned or resized screen: pages one screen width apart again, the current one in view.
    void lateUpdate() override;

    void move(float dis);
    void swipePage(float force);
    void GoRight();
    void GoLeft();
    void returnPage();
    void clickDot(engine::GameObject* tdot);
    void clickLevel(engine::GameObject* tbtn);
    void continueLevel();
    void backMain();
    void loadGameScene();
    void loadMainScene();
    void loadMoreScene();
    void loadShopScene();

    void setpageDot();
    void fadeOut();
    void fadeIn(std::string sceneName);

    // Tween callbacks.
    void dotclicked();
    void OnUpdateTween(float value);
    void fadeOutOver();
    void fadeInOver(std::string sceneName);

    engine::Routine swiped();

private:
    void buildView();
    void buildButton(int i);
    void startPageTween();
    float screenWidth() const;  // "bg"'s width: pages sit this far apart

    float pageSpacing_ = 0.0f;
};

}  // namespace game
