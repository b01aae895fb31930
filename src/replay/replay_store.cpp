#include "replay/replay_store.h"

// Nothing is kept yet.
std::optional<KeptReplay> Replay_Of_Hof_Place(int, int) { return std::nullopt; }
std::optional<KeptReplay> Replay_Of_Level_Record(int, int) { return std::nullopt; }
