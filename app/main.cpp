// The shamble program: the engine's runner with the game registered. `--prove` runs a level's
// proof instead of the game (the editor starts it in a child process).
#include <filesystem>
#include <string>

#include "engine/app/runner.hpp"
#include "game/editor/ProofJob.hpp"
#include "game/register.hpp"

int main(int argc, char** argv) {
    if (game::wantsProveCommand(argc, argv)) return game::proveCommand(argc, argv);
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "shamble";
    return engine::runApp(argc, argv, &game::registerGame, {game::proveMode(program)});
}
