// The press stages decide who sees a press first: a full-screen ad card takes a scripted tap
// before the button under it does, whichever order the modules were installed in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/services/desktop_ad_network.hpp"
#include "engine/services/services_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_module.hpp"

using namespace engine;

namespace {

// One install order to try; the name marks failures through SCOPED_TRACE.
struct Installation {
    const char* name;
    bool servicesFirst;
};

TEST(PressStages, OpenCardTakesAScriptedTapBeforeTheButtonUnderIt) {
    // Each order gets its own engine, scene and click count, so nothing carries over from the
    // first pass to the second.
    for (Installation setup : {Installation{"usual order", false}, Installation{"services installed first", true}}) {
        SCOPED_TRACE(setup.name);
        log::clear();
        Engine e(EngineConfig{});
        registerCoreTypes();
        registerUiTypes();
        // Called exactly once per pass, either before or after the input and UI modules, which
        // changes nothing but the install order.
        auto services = [&] { e.addModule(ServicesModule::createDesktop(/*headlessCards=*/false)); };
        if (setup.servicesFirst) services();
        installInputModule(e);
        installUiModule(e);
        if (!setup.servicesFirst) services();
        auto* net = ServicesModule::current()->adsAs<DesktopAdNetwork>();
        ASSERT_TRUE(net);

        GameObject* canvas = GameObject::create("Canvas", nullptr, true);
        canvas->addComponent<Canvas>();
        GameObject* g = GameObject::create("button", &canvas->transform(), true);
        // Centred and 200 x 100, the button lies under the tap at 640 360 in a 1280 x 720 view.
        static_cast<RectTransform&>(g->transform()).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        g->addComponent<Image>();
        int clicks = 0;
        g->addComponent<Button>()->onClick.addListener([&](const Value&) { ++clicks; });
        auto tap = [&] {
            // The script is stamped with the current clock because the engine has already run by
            // the later taps. The 0.2 seconds leave room for the press and the release a frame
            // later.
            Input::playScript(parseInputScript(std::to_string(e.clock().unscaledTime) + " tap 640 360\n").value());
            e.run(0.2);
        };

        tap();
        ASSERT_EQ(clicks, 1) << "no card: the button takes the tap";

        auto ad = net->createInterstitial("unit");
        ad->load();
        // Loading takes kLoadDelay of engine time, so the clock is run past it before show().
        e.run(DesktopAdNetwork::kLoadDelay + 0.1);
        ad->show();
        ASSERT_TRUE(net->showingFullScreen());
        tap();
        EXPECT_EQ(clicks, 1) << "the tap went through the card";
        EXPECT_TRUE(net->showingFullScreen());

        // With the card closed, the same tap must reach the button again and raise the count from
        // 1 to 2.
        net->card().close();
        tap();
        EXPECT_EQ(clicks, 2) << "the closed card still takes presses";
    }
}

}  // namespace
