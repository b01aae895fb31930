// One game of the bot: a level set up as a new game would set it up, then
// played through the real game tick, frame by frame under a virtual clock,
// until it is won, lost or the frame cap is reached. The same setup always
// plays the same game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BotGameSetup {
  int level = 1;           // 1..36
  int difficulty = 1;      // 0 Easy, 1 Normal, 2 Hard
  int mode = 0;            // 0 Adventure Game, 1 Arcade Game
  std::uint64_t seed = 1;  // the shared random generator's seed
  // Record the game as a replay (Current_Replay() afterwards).
  bool record = false;
  // Leave the level after this many frames with a click on the game's Leave
  // button (the loop halts once the board is calm), with no piece in hand;
  // the level stays open, to be saved and continued. 0: play it to its end.
  int leave_at_frame = 0;
  // The bot lays nothing and drops nothing: a player who lets the level run
  // (an Arcade level is then lost when its time is up).
  bool idle = false;
};

struct BotGameResult {
  bool won = false;
  bool frame_cap_hit = false;  // stopped by the cap: counts as lost
  int pieces_laid = 0;
  int cauldron_drops = 0;
  int frames = 0;              // frames of 25 ms the level ran
  double seconds_used = 0;     // frames x 25 ms
  long score = 0;              // the level's points when it ended (a whole game: the game's score)
  bool left = false;           // the bot left the level (leave_at_frame)
  // A whole game summed up (Play_Bot_Whole_Game_Summed): the level it ended
  // on and the levels played, retries included.
  int last_level = 0;
  int levels_played = 0;
  // brivale-bot --record: the game's replay could not be written.
  bool replay_lost = false;
};

// Reads levels.dat, pieces1.dat and pieces2.dat from `folder`. False, with a
// message naming the file, when one is missing or too short.
bool Load_Bot_Game_Data(const std::string& folder, std::string& error);

// Plays one game. Needs Load_Bot_Game_Data first.
BotGameResult Play_Bot_Game(const BotGameSetup& setup);

// A saved game's level goes on as the game continues it: the caller has read
// the saved game (Clear_Game_Counters, Load_Game) and the recorder is on as
// the game's start-up left it; Continue_Recorded_Level puts the level back
// and it is played as Play_Bot_Game plays (setup.leave_at_frame counts the
// frames of this run).
BotGameResult Play_Bot_Continued_Level(const BotGameSetup& setup);

// Plays a whole game as a player does: from `setup.level` with three lives,
// a lost level tried again while lives are left, a won one followed by the
// next, until level 36 is won or the last life is lost. One result per level
// played. With `setup.record` the game's replay is Current_Replay().
std::vector<BotGameResult> Play_Bot_Whole_Game(const BotGameSetup& setup);

// A game played attempt by attempt as `attempts` says (each attempt: how the
// bot plays it, `level`, `record` and `seed` ignored), from `setup.level` with
// three lives, a lost level tried again and a won one followed by the next,
// as Play_Bot_Whole_Game plays. It stops after the last attempt given, when
// the game ends, or when the bot left a level (which stays open, to be saved
// and continued). One result per attempt played.
std::vector<BotGameResult> Play_Bot_Scripted_Game(const BotGameSetup& setup, const std::vector<BotGameSetup>& attempts);

// A whole game summed up in one result: won when level 36 was won (a level
// stopped by the frame cap ends the game lost), the game's score, the level
// it ended on, the levels played, and the pieces, drops and frames of all of
// them.
BotGameResult Play_Bot_Whole_Game_Summed(const BotGameSetup& setup);

// A whole game from level 1 (Play_Bot_Whole_Game) recorded: the recorder's
// replay of it (Current_Replay()), or nothing when none was made.
struct ReplayFile;
const ReplayFile* Record_Bot_Whole_Game(int mode, int difficulty, std::uint64_t seed);

// Where a click picks a piece that shows in its well now (the first such
// well), in picture pixels; false when no well shows one.
bool Bot_Pick_Point(int& x, int& y);

// The file bytes of the replay the last game played with `record` made;
// empty when there is none.
std::vector<std::uint8_t> Recorded_Replay_Bytes();
