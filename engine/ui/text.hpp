#pragma once
// Text: a label drawn with the shipped font inside its rectangle. fontSize is in reference
// pixels (the canvas scale turns it into screen pixels); lines wrap at the rectangle's width
// and at '\n'; alignment places the block in the rectangle (and each line within it). Text
// that does not fit vertically overflows rather than being cut.
//
// The rendered image is cached and made again only when the text, size, bold flag, wrap
// width or canvas scale change; colour is applied as a tint, and scaling the object (a
// tween) stretches the cached image rather than rendering again. Labels do not stop presses
// by default (raycastTarget false), so a label on a button lets the press reach the button.
// At most kMaxShownBytes of the text are drawn (a longer one ends in "... (N more bytes)"), and
// bytes that are not UTF-8 are drawn as U+FFFD: whoever shows a long message logs it whole.
#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class Sprite;

class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    static void describe(class TypeBuilder<Text>& t);
    Text();

    // Far more than any label or message needs; laying out more would take seconds a frame.
    static constexpr size_t kMaxShownBytes = 1000;
    // The largest letter drawn, in screen pixels: a bigger fontSize is drawn at this size.
    static constexpr int kMaxFontPixels = 1024;

    std::string text;  // UTF-8
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    void setText(std::string s) { text = std::move(s); }

    void draw(Renderer& r) override;

    // Brings the cached image up to date; returns it (none for empty text or a missing font).
    // Its size is in screen pixels.
    const std::shared_ptr<Sprite>& rendered();
    int renderCount() const { return renderCount_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        int align = 0;
        bool operator==(const Key&) const = default;
    };
    float canvasScale() const;
    Key currentKey() const;

    Key key_;
    bool haveKey_ = false;
    std::shared_ptr<Sprite> sprite_;
    int renderCount_ = 0;
};

}  // namespace engine
