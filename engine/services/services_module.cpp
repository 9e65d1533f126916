/*
 * Ties the ad network, the social service and their shared queue to the engine's frame: events are
 * delivered at the start of a frame and ads are drawn with the interface. A scripted ad network
 * also receives the ad commands of ScriptPlayer for as long as the module lives.
 */
#include "engine/services/services_module.hpp"

#include "engine/input/script_player.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/local_social_service.hpp"
#include "engine/services/scripted_ad_network.hpp"
#include "engine/services/scripted_social_service.hpp"

namespace engine {
ServicesModule::ServicesModule(std::shared_ptr<MainThreadQueue> queue, std::unique_ptr<SocialService> social,
                               std::unique_ptr<AdNetwork> ads) :
    queue_(std::move(queue)), social_(std::move(social)), ads_(std::move(ads)) {
    // Asks the member, since the ads parameter is empty after the move.
    if (auto* scripted = adsAs<ScriptedAdNetwork>())
        ScriptPlayer::setAdCommandHandler([scripted](const std::vector<std::string>& w) { scripted->runCommand(w); });
}

ServicesModule::~ServicesModule() {
    // The handler holds a raw pointer to the network this module owns, so it must go first.
    if (adsAs<ScriptedAdNetwork>()) ScriptPlayer::setAdCommandHandler(nullptr);
}

ServicesModule* ServicesModule::current() { return Runtime::running<ServicesModule>(); }

std::unique_ptr<ServicesModule> ServicesModule::createDesktop(bool headlessCards) {
    auto q = std::make_shared<MainThreadQueue>();
    // q is copied into each argument, because their evaluation order is unspecified and a move
    // could leave another one empty.
    return std::make_unique<ServicesModule>(q, std::make_unique<LocalSocialService>(q),
                                            std::make_unique<DesktopAdNetwork>(q, headlessCards));
}

std::unique_ptr<ServicesModule> ServicesModule::createScripted() {
    auto q = std::make_shared<MainThreadQueue>();
    return std::make_unique<ServicesModule>(q, std::make_unique<ScriptedSocialService>(q),
                                            std::make_unique<ScriptedAdNetwork>(q));
}

void ServicesModule::beginFrame() {
    // Updating first lets events posted here go out in this frame's drain.
    ads_->update();
    queue_->drain();
}

void ServicesModule::drawInterface() {
    // Without a renderer the call still reaches the ad network.
    if (Renderer* r = Renderer::get(); r && !r->frameDrawn()) return;
    ads_->draw();
}

}  // namespace engine
