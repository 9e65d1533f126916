#pragma once
// ServicesModule: owns the platform services of this run (the social service, the ad
// network) and the MainThreadQueue through which they deliver every event and completion.
// The queue is drained at beginFrame, so handlers always run on the main thread between
// frames' input and updates. Desktop runs get the local services; headless runs and tests
// get scripted ones that succeed unless told otherwise.
#include <memory>

#include "engine/runtime/module.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/services/social_service.hpp"

namespace engine {

class ServicesModule : public Module {
public:
    ServicesModule(std::shared_ptr<MainThreadQueue> queue, std::unique_ptr<SocialService> social,
                   std::unique_ptr<AdNetwork> ads);
    ~ServicesModule() override;
    // The module of the running engine, or none.
    static ServicesModule* current();
    static std::unique_ptr<ServicesModule> createDesktop(bool headlessCards = false);
    static std::unique_ptr<ServicesModule> createScripted();

    const char* moduleName() const override { return "services"; }
    void beginFrame() override;
    // A full-screen ad covers everything: it sees the frame's presses before the interface.
    void presses(PressStage stage) override {
        if (stage == PressStage::Overlay) ads_->takePresses();
    }
    void drawInterface() override;

    SocialService& social() { return *social_; }
    AdNetwork& ads() { return *ads_; }
    MainThreadQueue& queue() { return *queue_; }
    const std::shared_ptr<MainThreadQueue>& sharedQueue() const { return queue_; }
    // The concrete service when it is of that kind (tests reach the scripted ones so).
    template <class T> T* socialAs() { return dynamic_cast<T*>(social_.get()); }
    template <class T> T* adsAs() { return dynamic_cast<T*>(ads_.get()); }

private:
    std::shared_ptr<MainThreadQueue> queue_;
    std::unique_ptr<SocialService> social_;
    std::unique_ptr<AdNetwork> ads_;
};

}  // namespace engine
