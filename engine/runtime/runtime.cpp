/*
 * Binds the single running engine for its lifetime, owns and tears down its modules, and turns
 * checked asset names into file paths.
 */
#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/asset_name.hpp"
#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/text_safety.hpp"

namespace engine {

Runtime::Runtime(EngineConfig config) : config_(std::move(config)) {
    // Checked before anything is bound, so a refused second runtime leaves the first one's binding
    // alone; its own destructor does not run.
    if (bound_) throw std::logic_error("only one Engine may exist at a time");
    bind();
    bound_ = this;
    if (config_.assetsDir.empty()) {
        const char* env = std::getenv("SHAMBLE_ASSETS");
        // A variable that is set but empty counts as unset.
        config_.assetsDir = env && *env ? env : std::string(SHAMBLE_SOURCE_DIR) + "/assets";
    }
}

Runtime::~Runtime() {
    // Modules go first, while get() still works for their destructors.
    destroyModules();
    unbind();
    bound_ = nullptr;
}

Runtime& Runtime::get() {
    if (!bound_) throw std::logic_error("no Engine exists");
    return *bound_;
}

void Runtime::destroyModules() {
    while (!modules_.empty()) {
        std::unique_ptr<Module> last = std::move(modules_.back());
        modules_.pop_back();
        // Cleared on every round, because a destructor that looks up modules refills the answers,
        // perhaps with the module destroyed next.
        found_.clear();
        last.reset();
    }
}

size_t Runtime::nextModuleSlot() {
    static size_t next = 0;
    return next++;
}

bool Runtime::isAssetName(const std::string& relative) { return assetNameProblem(relative).empty(); }

std::string Runtime::assetPath(const std::string& relative) const {
    std::string problem = assetNameProblem(relative);
    if (!problem.empty()) throw FieldError("asset name '" + text::printable(relative) + "' " + problem);
    return config_.assetsDir + "/" + relative;
}

}  // namespace engine
