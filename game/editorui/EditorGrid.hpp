#pragma once
// EditorGrid: the editor's view of the level being built. It draws the grid inside its
// rectangle with the game's own block, zombie and brain sprites, the hint marks, the cursor
// cell and the rectangle being dragged, and turns pointer gestures into cell actions for
// the EditorScreen on the same scene:
//   one finger or the left mouse button   press, drag and release over cells (the tool acts)
//   two fingers                           pan and pinch zoom (a stroke in progress is undone)
//   right or middle mouse button drag     pan
//   mouse wheel                           zoom about the pointer
// The camera (cell size in pixels and pan) lives in the editor session, so it survives a
// test play. Not a focus stop: EditorGridFocus on the same object takes the keyboard.
#include <optional>
#include <string>
#include <unordered_map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
class Sprite;
}

namespace game {

class EditorScreen;

class EditorGrid : public engine::Graphic {
public:
    static constexpr const char* kTypeName = "EditorGrid";
    static void describe(engine::TypeBuilder<EditorGrid>& t);

    engine::Ref<EditorScreen> screen;
    bool showHints = false;

    void update() override;
    void draw(engine::Renderer& r) override;

    // The cell under a screen point (columns from the left, rows from the top); none outside
    // the grid.
    std::optional<glm::ivec2> cellAt(glm::vec2 screenPoint) const;
    // Screen rectangle of a cell.
    engine::ScreenRect cellRect(int col, int row) const;
    // Fits the whole grid into the view with a margin, however large it is.
    void fit();
    // The cell size at which the whole grid fits the view.
    float fittedCell() const;
    // Zooms by factor about a screen point, within the allowed cell sizes.
    void zoomAbout(glm::vec2 screenPoint, float factor);
    // Keeps the cursor's cell on screen (after the keyboard moved it).
    void reveal(int col, int row);

    // Zooming out stops at kMinCell, or at the size that shows the whole grid when that is
    // smaller (a 200 x 200 level); below kDetailCell cells are drawn as plain colours.
    static constexpr float kMinCell = 12.0f;
    static constexpr float kMaxCell = 160.0f;
    static constexpr float kDetailCell = 8.0f;

private:
    struct Finger {
        int id;
        glm::vec2 position;
    };
    void pointerGestures();
    void startStroke(int id, glm::vec2 p);
    void drawCell(engine::Renderer& r, char c, const engine::ScreenRect& cell);
    std::shared_ptr<engine::Sprite> spriteFor(char c);
    engine::ScreenRect viewRect() const;
    // Keeps part of the grid in view whatever the pan.
    void keepInView();

    std::optional<int> strokeFinger_;   // the finger or mouse painting now
    std::optional<glm::ivec2> lastCell_;
    std::optional<glm::vec2> panFrom_;  // right or middle drag
    std::vector<int> held_;             // fingers that began on the view
    float pinchDistance_ = 0.0f;
    glm::vec2 pinchCentre_{0.0f};
    bool pinching_ = false;
    std::unordered_map<char, std::shared_ptr<engine::Sprite>> sprites_;
};

}  // namespace game
