#include "game/editor/ProofJob.hpp"

#include <cstring>

namespace game {

ProofJob::ProofJob() = default;
ProofJob::~ProofJob() { cancel(); }
bool ProofJob::available() { return false; }
bool ProofJob::start(const EditorDocument&) {
    state_ = State::Unavailable;
    message_ = kUnavailable;
    return false;
}
ProofJob::State ProofJob::poll() { return state_; }
void ProofJob::cancel() {}
void ProofJob::finish(int) {}
void ProofJob::removeFiles() {}

int proveCommand(int, const char* const*) { return 2; }
bool wantsProveCommand(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--prove") == 0) return true;
    return false;
}

}  // namespace game
