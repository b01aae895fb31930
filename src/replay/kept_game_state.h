// What watching a replay borrows from the game and gives back: the re-run
// plays its levels through the same globals the game plays with (the rules'
// state, the board, the wells, the hand, the shared random generator, the
// hints option the replay recorded, the loop's halts), so whoever watches
// keeps the game's own state here first and gets it back whole afterwards,
// however the watching ended (a level cut short included).
#pragma once

#include <memory>

class KeptGameState {
 public:
  KeptGameState();   // takes a copy of the state now
  ~KeptGameState();  // puts it back
  KeptGameState(const KeptGameState&) = delete;
  KeptGameState& operator=(const KeptGameState&) = delete;

 private:
  struct Copy;
  std::unique_ptr<Copy> copy_;
};
