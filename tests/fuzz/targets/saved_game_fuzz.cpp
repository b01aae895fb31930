// Any bytes as a saved game: reading never fails, and a record taken in reads
// back as the same record.
#include <cstdint>

#include "persist/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SavedGamePresent = false;
  Load_Saved_Game_Bytes({data, size});
  bool present = SavedGamePresent;
  std::vector<std::uint8_t> written = Saved_Game_Bytes(present);
  if (written.size() != kSavedGameSize) __builtin_trap();
  Load_Saved_Game_Bytes(written);
  if (SavedGamePresent != present || Saved_Game_Bytes(present) != written) __builtin_trap();
  return 0;
}
