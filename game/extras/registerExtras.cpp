#include "engine/core/type_registry.hpp"
#include "game/common/InputHelper.hpp"
#include "game/common/Util.hpp"
#include "game/register.hpp"

namespace game {

void registerExtrasTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<Util>("Util");
    r.add<InputHelper>("InputHelper");
}

}  // namespace game
