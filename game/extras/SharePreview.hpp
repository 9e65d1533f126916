#pragma once
// SharePreview: captures the screen inside four margins into a picture and shows it in a
// preview popup; a watermark object is shown only while the capture is taken, so it is seen
// in the picture alone. TakeScreenshotAndShare also shares the picture (see
// engine::PictureShare: on the desktop it is saved as a PNG, and the popup's text says
// where, with a button that opens the folder). The capture waits for the end of the frame
// and asks the renderer to draw that frame.
//
// Margins are fractions of the screen. One below 0 or above 1 is clamped into 0..1 with a
// warning, so the rectangle never grows past the screen; margins that leave no width or
// height, or one that is not a number, log "Invalid bounds!" and capture nothing.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Image;
class Picture;
class Text;
}  // namespace engine

namespace game {

class SharePreview : public engine::Component {
public:
    static constexpr const char* kTypeName = "SharePreview";
    static void describe(engine::TypeBuilder<SharePreview>& t);

    std::shared_ptr<engine::Picture> createdTexture;
    bool instantShare = false;
    std::string screenshotPath;  // the last shared file
    engine::Ref<engine::Image> SharePopupImage;
    engine::Ref<engine::GameObject> SharePopupWindow;
    engine::Ref<engine::GameObject> SharePopupWatermark;
    // The popup's line under the preview: where a shared picture went, or why it did not.
    engine::Ref<engine::Text> SharePopupText;
    // Shown when there is a saved picture's folder to open.
    engine::Ref<engine::GameObject> SharePopupFolderButton;
    std::string ScreenshotName = "screenshot.png";
    std::string ShareText = "just works!";
    bool simulateCapturedArea = false;
    float BorderTop = 0.1f;
    float BorderBottom = 0.1f;
    float BorderLeft = 0.1f;
    float BorderRight = 0.1f;

    // The capture rectangle on a w x h screen: left edge and bottom edge in screen pixels
    // (origin bottom left), top edge in interface coordinates (origin top left). Values are
    // rounded to the nearest integer, halves to even.
    struct Rect {
        int left = 0, bottom = 0, top = 0, width = 0, height = 0;
        bool valid() const { return width > 0 && height > 0; }
    };
    // Out-of-range margins are warned about when warn is set.
    Rect captureRect(int screenW, int screenH, bool warn = true) const;

    void start() override;
    void onGUI() override;

    void TakeScreenshot();
    void TakeScreenshotAndShare();
    // Popup buttons: open the shared picture's folder, close the popup.
    void OpenFolder();
    void ClosePopup();

private:
    engine::Routine capture();
    void setWatermark(bool on);
    std::string savedFolder_;
};

}  // namespace game
