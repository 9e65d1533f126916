#pragma once
// What a won level leaves in the preference store: its best score, its best stars and the
// progress marker that opens the next level. The three keys are written in one transaction,
// so a crash or a refused write leaves either the whole win or none of it.
namespace game {

// level is 1-based (below 1: a level of no number, which saves nothing); stars 0..3. A score
// or stars below what is stored already, and progress behind what is stored already, are not
// written.
void saveWin(int level, int score, int stars);

}  // namespace game
