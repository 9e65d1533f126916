// The shamble program: the engine's runner with the game registered. `--prove` runs a level's
// proof instead of the game (the editor starts it in a child process).
#include "engine/app/runner.hpp"
#include "game/editor/ProofJob.hpp"
#include "game/register.hpp"

int main(int argc, char** argv) {
    if (game::wantsProveCommand(argc, argv)) return game::proveCommand(argc, argv);
    return engine::runApp(argc, argv, &game::registerGame);
}
