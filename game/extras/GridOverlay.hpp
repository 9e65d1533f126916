#pragma once
// GridOverlay: a debug lattice of lines over the picture of the camera it sits on: a fine
// sub-grid (smallStep) and a coarse main grid (largeStep), drawn with the engine's world
// lines after the world, z ignored by the projection. The keypad's plus and minus keys move
// the lattice and the marker object `plane` up and down by smallStep, at most one step each
// way per scrollRate seconds; G switches through main grid, both grids and none.
//
// Limits: a grid whose step is 0 or less (or not a number) is skipped with one warning,
// since its loops would never end; one frame draws at most maxLines lines (one warning when
// cut). Without a plane the keypad moves only the lattice (one warning).
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace engine {
class GameObject;
}

namespace game {

class GridOverlay : public engine::Component {
public:
    static constexpr const char* kTypeName = "GridOverlay";
    static void describe(engine::TypeBuilder<GridOverlay>& t);
    static constexpr int maxLines = 20000;

    engine::Ref<engine::GameObject> plane;
    bool showMain = true;
    bool showSub = false;
    int gridSizeX = 0, gridSizeY = 0, gridSizeZ = 0;
    float smallStep = 0.0f;
    float largeStep = 0.0f;
    float startX = 0.0f, startY = 0.0f, startZ = 0.0f;
    float offsetY = 0.0f;
    float scrollRate = 0.1f;
    float lastScroll = 0.0f;
    engine::Color mainColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color subColor{0.0f, 0.5f, 0.0f, 1.0f};

    void update() override;
    void onPostRender() override;

    // Hands every line of the lattice with step s to line, at most budget of them; returns
    // how many it handed (more than budget means the lattice was cut).
    using LineFn = std::function<void(glm::vec3, glm::vec3)>;
    int drawLattice(float s, int budget, const LineFn& line) const;

private:
    void drawGrid(bool show, float step, engine::Color color, int& budget, bool& warned);
    bool warnedStep_[2] = {false, false};
    bool warnedCut_ = false;
    bool warnedPlane_ = false;
};

}  // namespace game
