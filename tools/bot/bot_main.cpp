// brivale-bot: plays levels headless through the real game code, every
// level x difficulty x mode x seed once, and sums up how it fared (CSV, a
// plot, a Markdown table and a summary on stdout); brivale-bot --help tells
// the options. It reads the level and piece files of the folder it sits in.
#include <unistd.h>

#include <iostream>

#include "bot_game.h"
#include "bot_run.h"

int main(int argc, char** argv) {
  BotGames games{Load_Bot_Game_Data, Play_Bot_Game, Play_Bot_Whole_Game_Summed, Recorded_Replay_Bytes};
  return Run_Bot({argv + 1, argv + argc}, games, std::cout, std::cerr, isatty(STDERR_FILENO));
}
