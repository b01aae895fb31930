// The exchanges with the Internet Hall of Fame server as the player sees
// them: the connecting notice with the busy pointer (at least 1.5 s), then
// "hof success" or "hof error" after an upload, the Internet list or the
// "error" dialog after a fetch. The window keeps being drawn while a request
// runs; input waits, and a close request closes the game.
#pragma once

#include "replay/replay_recorder.h"

// Whether an Internet Hall of Fame server is set. Without one nothing is
// ever sent: the Internet tab and the upload box say so and how to set one.
bool Internet_Hof_Set();

// Sends the finished game's result (HofEntryName, score, player, mode,
// level, difficulty, game id) and opens "hof success" or "hof error". When
// the form is taken and the game's replay is there (recording on, the same
// game id, ended with this score and level), the replay follows under the
// same notice; however the server takes it, the player sees the same
// "hof success". A retry sends both again.
void Upload_Result();
// Where the upload takes the replay of the game that just ended: the
// recorder's (tests give their own).
struct UploadReplaySource {
  const ReplayFile* (*Ended_Game)() = Current_Replay;
};
extern UploadReplaySource Upload_Replays;
// Fetches the Internet table and draws it; on failure opens "error", which
// selects the local tab again. True when the table was fetched.
bool Fetch_Internet_Table();

// The dialogs of the upload's outcome.
void Compose_Hof_Success(int slot);
void Answer_Hof_Success();
void Compose_Hof_Error(int slot);
void Answer_Hof_Error();
