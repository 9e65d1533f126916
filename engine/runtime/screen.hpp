#pragma once
// Screen: the size of what frames are drawn on, in pixels (the drawable size on high-DPI
// displays). The drawing module implements it; a run without one has the configured size.
namespace engine {

class Screen {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;

protected:
    ~Screen() = default;
};

}  // namespace engine
