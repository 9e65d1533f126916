// The shamble program: the engine's runner with the game registered.
#include "engine/app/runner.hpp"
#include "game/register.hpp"

int main(int argc, char** argv) { return engine::runApp(argc, argv, &game::registerGame); }
