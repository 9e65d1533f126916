#pragma once
// Camera: an orthographic view of the world. orthographicSize is half the visible height
// in world units; the width follows the screen's aspect. The camera looks along +z from its
// own z; its rotation is not applied. Only the main camera draws the world (one viewport,
// the full screen). Screen points are pixels with the origin at the bottom left; a screen
// point's z is the distance in front of the camera, as in worldToScreenPoint.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/ray.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/world_view.hpp"

namespace engine {

template <class T> class TypeBuilder;

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static void describe(TypeBuilder<Camera>& t);

    Camera();
    ~Camera() override;

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled
    // camera (creation order), else none.
    static Camera* main();
    static const std::vector<Camera*>& all();  // every live camera, oldest first

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }

    // Screen size in pixels: the renderer's output, else the engine's configured size.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    ScreenRect rect() const { return {0.0f, 0.0f, 1.0f, 1.0f}; }  // normalised viewport
    ScreenRect pixelRect() const;

    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    Ray screenPointToRay(glm::vec2 screen) const;
    WorldView view() const;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
