// Registration and installation of the interface module, and the run report's "screen"
// section (screen_report.hpp).
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/runtime/run_report.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/banner_room.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_target.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/portrait_layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_report.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine {

void registerUiTypes() {
    setRectTransformFactory(&makeRectTransform);
    auto& r = TypeRegistry::instance();
    // RectTransform is described on Transform, which is not added here; registerEngineTypes runs
    // the core registration before this one.
    r.add<RectTransform, Transform>();
    r.add<Canvas>();
    // Each base precedes the types that name it: Graphic before Image and Text, Selectable before
    // Button and Toggle, LayoutGroup before the grid and horizontal groups.
    r.add<Graphic>();
    r.add<Image, Graphic>();
    r.add<Text, Graphic>();
    r.add<Selectable>();
    r.add<Button, Selectable>();
    r.add<Toggle, Selectable>();
    r.add<FocusTarget>();
    r.add<LayoutGroup>();
    r.add<GridLayoutGroup, LayoutGroup>();
    r.add<HorizontalLayoutGroup, LayoutGroup>();
    r.add<PortraitLayout>();
    r.add<BannerRoom>();
    r.add<NoBanner>();
}

void installUiModule(Engine& e) {
    // A second call keeps the module already installed, though the section below is added again
    // either way.
    if (!e.module<UiModule>()) e.addModule(std::make_unique<UiModule>());
    // The layout is read when the section is built, so it shows the screen at that moment, not at
    // installation.
    report::addSection("screen", [] { return screenLayoutJson(); });
}

}  // namespace engine
