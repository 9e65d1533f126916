#pragma once
// What the interface puts on the screen now, for the run report's "screen" section and for
// layout tests: the screen's size and pixels per point, the banner's rectangle while one may
// show (banner_room.hpp), every control on the screen (an active, enabled Selectable with a
// drawn graphic), and every non-empty label with its size in pixels. Rectangles are screen
// pixels, origin bottom left: [x, y, width, height].
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace engine {

struct ScreenItem {
    std::string path;
    Rect rect;             // bounding box on the screen, in pixels
    float textPixels = 0;  // labels: the font's size on the screen
};

struct ScreenLayout {
    glm::vec2 size{0.0f};
    float pixelsPerPoint = 1.0f;
    bool bannerAllowed = false;
    Rect banner;
    std::vector<ScreenItem> controls;
    std::vector<ScreenItem> labels;
};

ScreenLayout screenLayout();
nlohmann::json screenLayoutJson();

}  // namespace engine
