// Desktop stand-ins for the browser facilities: there is no page, so none of them applies.
#include "engine/platform/browser.hpp"

#include <stdexcept>

namespace engine::browser {

bool inBrowser() { return false; }
std::string assetsDir() { return {}; }
std::string dataDir() { return {}; }
std::string pageQuery() { return {}; }
void persistStorage() {}
void showStartFailure(int) {}
bool offerDownload(const std::string&, const std::string&) { return false; }
Handover offerPicture(const std::string&, const std::string&, const std::string&) { return Handover::Failed; }
bool fullscreenAllowed() { return false; }
void toggleFullscreen() {}
void runFrames(std::function<bool()>, std::function<void()>) {
    throw std::logic_error("browser frames asked for outside a browser");
}

}  // namespace engine::browser
