/*
 * Runs a screen capture as a routine spread over frames, then fills a popup with the picture and,
 * if asked, the result of sharing it. Both Take methods only set instantShare and start capture(),
 * which does the work after the frame has ended. captureRect() turns the margins into pixels for
 * the capture as well as for the outline that onGUI() draws, so the two agree. savedFolder_ links
 * a share to the later OpenFolder() press.
 */
#include "game/extras/SharePreview.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/picture_share.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"

namespace game {

void SharePreview::describe(engine::TypeBuilder<SharePreview>& t) {
    t.passive();  // acts only when pressed
    t.field("instantShare", &SharePreview::instantShare);
    t.field("screenshotPath", &SharePreview::screenshotPath);
    t.field("SharePopupImage", &SharePreview::SharePopupImage);
    t.field("SharePopupWindow", &SharePreview::SharePopupWindow);
    t.field("SharePopupWatermark", &SharePreview::SharePopupWatermark);
    t.field("SharePopupText", &SharePreview::SharePopupText);
    t.field("SharePopupFolderButton", &SharePreview::SharePopupFolderButton);
    t.field("ScreenshotName", &SharePreview::ScreenshotName);
    t.field("ShareText", &SharePreview::ShareText);
    t.field("simulateCapturedArea", &SharePreview::simulateCapturedArea);
    t.field("BorderTop", &SharePreview::BorderTop);
    t.field("BorderBottom", &SharePreview::BorderBottom);
    t.field("BorderLeft", &SharePreview::BorderLeft);
    t.field("BorderRight", &SharePreview::BorderRight);
    t.message("TakeScreenshot", &SharePreview::TakeScreenshot);
    t.message("TakeScreenshotAndShare", &SharePreview::TakeScreenshotAndShare);
    t.message("OpenFolder", &SharePreview::OpenFolder);
    t.message("ClosePopup", &SharePreview::ClosePopup);
}

namespace {
// Halves go to the even neighbour (the default rounding mode).
int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// The scene's language table when it has one; the English text otherwise.
std::string localized(const std::string& key, const std::string& english) {
    // Without a Localization object in the scene the table is not asked at all. Get() handing back
    // the key itself is taken as a missing entry, so the raw key does not reach the popup.
    if (!engine::GameObject::findObjectOfType<Localization>()) return english;
    std::string t = Localization::Get(key);
    return t == key ? english : t;
}

float clampedBorder(float b, const char* which, bool warn) {
    if (b >= 0.0f && b <= 1.0f) return b;
    float c = std::clamp(b, 0.0f, 1.0f);
    if (warn)
        engine::log::warning(std::string("SharePreview: ") + which + " " + std::to_string(b) + " is outside 0..1; " +
                         std::to_string(c) + " used");
    return c;
}
}  // namespace

SharePreview::Rect SharePreview::captureRect(int screenW, int screenH, bool warn) const {
    Rect r;
    // A NaN would pass through std::clamp unchanged, and converting it to int is undefined. The
    // untouched Rect has zero width and height, which valid() rejects.
    for (float b : {BorderTop, BorderBottom, BorderLeft, BorderRight})
        if (std::isnan(b)) return r;
    const double W = screenW, H = screenH;
    const double top = clampedBorder(BorderTop, "BorderTop", warn);
    const double bottom = clampedBorder(BorderBottom, "BorderBottom", warn);
    const double left = clampedBorder(BorderLeft, "BorderLeft", warn);
    const double right = clampedBorder(BorderRight, "BorderRight", warn);
    // With margins of 0.1 on a 1920 x 1080 screen, the width is 1920 - 192 - 192 = 1536, the
    // height 1080 - 108 - 108 = 864, left is 192, and bottom and top are 108. Left and right
    // margins of 0.6 each give a negative width, which valid() refuses. Each value is rounded by
    // itself, so edge plus size can differ by a pixel from the rounded far edge.
    r.width = nearest(W - left * W - right * W);
    r.height = nearest(H - top * H - bottom * H);
    r.left = nearest(left * W);
    r.bottom = nearest(bottom * H);
    r.top = nearest(top * H);
    return r;
}

// Hidden from the start, because capture() is what switches the watermark on and off again.
void SharePreview::start() { setWatermark(false); }

void SharePreview::setWatermark(bool on) {
    if (engine::GameObject* w = SharePopupWatermark.get()) w->setActive(on);
}

void SharePreview::TakeScreenshot() {
    // capture() reads the flag only after its wait, so it is set before the routine starts. This
    // also overwrites a value loaded from the scene.
    instantShare = false;
    startRoutine(capture(), "capture");
}

void SharePreview::TakeScreenshotAndShare() {
    instantShare = true;
    startRoutine(capture(), "capture");
}

engine::Routine SharePreview::capture() {
    // The order matters: the watermark must be active before the frame is drawn to appear in the
    // picture, and the pixels can be read only once that frame is complete.
    setWatermark(true);
    if (engine::Renderer* r = engine::Renderer::get()) r->requestFrame();
    co_await engine::endOfFrame();

    const Rect rect = captureRect(engine::Application::screenWidth(), engine::Application::screenHeight());
    // Fetched again, since the pointer used before the wait belongs to an earlier moment and the
    // routine was suspended in between.
    engine::Renderer* renderer = engine::Renderer::get();
    std::shared_ptr<engine::Picture> pic;
    if (!rect.valid())
        engine::log::error("Invalid bounds!");
    else if (!renderer)
        engine::log::error("SharePreview: no renderer to capture from");
    else
        pic = renderer->captureRect(rect.left, rect.bottom, rect.width, rect.height);

    // A failed capture skips this block, so the popup, the preview and the previous createdTexture
    // stay as they were.
    if (pic) {
        createdTexture = pic;
        if (engine::GameObject* w = SharePopupWindow.get()) w->setActive(true);
        if (engine::Image* img = SharePopupImage.get())
            img->sprite = engine::Sprite::fromPicture(pic, 100.0f, {0.5f, 0.5f});
        // Forgets the folder of an earlier share, so that the folder button appears only if this
        // capture saves a file.
        savedFolder_.clear();
        std::string line;
        if (instantShare) {
            engine::ShareRecord shared = engine::PictureShare::share(*pic, ScreenshotName, ShareText);
            if (shared.saved && !shared.handedTo.empty()) {
                // A page's picture went to the share sheet or the downloads: no folder to show.
                line = shared.handedTo == "download" ? localized("shareDownloaded", "Picture downloaded")
                                                     : localized("shareSheet", "Picture shared");
            } else if (shared.saved) {
                // Set only for a share that left a file, so screenshotPath keeps the previous file
                // after a failed share or one handed elsewhere.
                screenshotPath = shared.file;
                // For "shots/a.png" this is "shots". A bare file name has an empty parent path,
                // which keeps the folder button hidden.
                savedFolder_ = std::filesystem::path(shared.file).parent_path().string();
                line = localized("shareSaved", "Saved to") + " " + shared.file;
            } else {
                line = localized("shareFailed", "The picture could not be saved") + " (" + shared.error + ")";
            }
        }
        // For a capture without sharing the line is still empty, which wipes the text of an
        // earlier share.
        if (engine::Text* t = SharePopupText.get()) t->setText(line);
        if (engine::GameObject* b = SharePopupFolderButton.get()) b->setActive(!savedFolder_.empty());
    }
    // Placed after the block so that the watermark goes away after a failed capture too.
    setWatermark(false);
    co_await engine::nextFrame();
}

void SharePreview::OpenFolder() { engine::PictureShare::openFolder(savedFolder_); }

void SharePreview::ClosePopup() {
    // Only hides the window; the picture and savedFolder_ are kept until the next successful
    // capture replaces them.
    if (engine::GameObject* w = SharePopupWindow.get()) w->setActive(false);
}

void SharePreview::onGUI() {
    if (!simulateCapturedArea) return;
    // Warnings are off here because this runs on every GUI pass and would flood the log with the
    // same margin message.
    const Rect r = captureRect(engine::Application::screenWidth(), engine::Application::screenHeight(), false);
    if (!r.valid()) return;
    // The GUI box is measured from the top left, hence r.top, where capture() passes r.bottom to
    // the renderer.
    engine::Lines::drawGuiBox(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width),
                              static_cast<float>(r.height), {1.0f, 1.0f, 1.0f, 0.9f});
}

}  // namespace game
