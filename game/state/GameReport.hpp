#pragma once
// The "game" section of the run report: the level flags, every GameData field under its own
// name and the time scale, so headless runs and level checks can read the game's state.
namespace game {
void addGameReportSection();
}
