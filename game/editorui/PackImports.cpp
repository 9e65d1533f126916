#include "game/editorui/PackImports.hpp"

#include <filesystem>

#include "engine/app/command_line.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "game/editorui/EditorSession.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

using editorui::fill;
using editorui::tr;

namespace {
// While nothing waits, the packs folder is looked at again only this often (a pack copied in by
// hand, a level changed): reading every pack each frame would be work nobody sees.
constexpr double kIdleLook = 2.0;
}  // namespace

PackImports& PackImports::get() { return engine::CoreContext::running<PackImports>(); }

PackLibrary& PackImports::library() {
    if (!library_) library_ = std::make_unique<PackLibrary>(EditorSession::get().packsFolder);
    return *library_;
}

bool PackImports::import(const std::string& path, std::string& message) {
    auto pack = LevelPack::read(path);
    if (!pack) {
        message = pack.error();
        return false;
    }
    const std::string fallback = std::filesystem::path(path).stem().string();
    auto name = library().install(*pack, fallback);
    if (!name) {
        message = name.error();
        return false;
    }
    message = fill(tr("packImported"), *name, std::to_string(pack->levels.size()));
    engine::log::info("packs: took in " + path + " as \"" + *name + "\"");
    nextLook_ = 0.0;  // its levels wait for their proofs now
    return true;
}

std::string PackImports::importHandedFiles() {
    std::string last;
    for (const std::string& file : engine::Application::takeDroppedFiles()) import(file, last);
    return last;
}

void PackImports::poll() {
    if (current_) {
        // A headless run waits for each proof: its frames would race ahead of the results it
        // reports.
        const ProofJob::State state = engine::runOptions().headless ? job_.wait() : job_.poll();
        if (state == ProofJob::State::Running) return;
        std::string error;
        bool kept = false;
        if (state == ProofJob::State::Done) kept = library().record(current_->pack, current_->file, job_.report(), error);
        else kept = library().recordFailure(current_->pack, current_->file, job_.message(), error);
        if (!kept) engine::log::warning("packs: " + error);
        current_.reset();
        nextLook_ = 0.0;
    }
    const double now = engine::Time::unscaledTime();
    if (now < nextLook_) return;
    nextLook_ = now + kIdleLook;
    auto next = library().nextWaiting();
    if (!next) return;
    auto doc = EditorDocument::load(next->path);
    if (!doc) {
        if (std::string error; !library().recordFailure(next->pack, next->file, doc.error(), error))
            engine::log::warning("packs: " + error);
        nextLook_ = 0.0;
        return;
    }
    if (!EditorSession::get().proofProgram.empty()) job_.setProgram(EditorSession::get().proofProgram);
    current_ = next;
    if (!job_.start(*doc)) {
        // No proof here (the reason is the job's): the level is listed as not proven.
        std::string ignored;
        library().recordFailure(next->pack, next->file, job_.message(), ignored);
        current_.reset();
        nextLook_ = 0.0;
    }
}

}  // namespace game
