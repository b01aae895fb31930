// Kills a process that keeps saving (a saved game, hof.dat and ptable.dat,
// switching between two contents) at random moments, many times, and checks
// that every file still reads as one of the two contents, whole.
//   saves_crash_test [KILLS]   (1000 when not given)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/conventions.h"
#include "core/program_folder.h"
#include "game/game_state.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"

namespace {
struct Version {
  std::vector<std::uint8_t> game, hof, players;
};

// Contents number v (0 or 1) of all three files.
void Set_State(int v) {
  Game = {};
  Game.Level = 3 + v;
  Game.Score = 1000 * (v + 1);
  Game.Lives = 3 - v;
  Randomize(std::uint64_t(v + 1));
  Load_Player_Bytes({});
  Create_Player(0, v == 0 ? "Arthur" : "Guinevere");
  Select_Player(0);
  HallOfFame = {};
  HallOfFame[0][0] = {v == 0 ? "Arthur" : "Guinevere", 5, 9000 + v, 1};
}

Version Expected(int v) {
  Set_State(v);
  return {Saved_Game_Bytes(true), Hall_Of_Fame_Bytes(), Player_Table_Bytes()};
}

[[noreturn]] void Keep_Saving() {
  for (int i = 0;; ++i) {
    Set_State(i % 2);
    Save_Game(true);
    Save_Hall_Of_Fame();
    Save_Players();
  }
}

bool Is_One_Of(const std::string& path, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  auto bytes = Read_File(path);
  if (!bytes) return true;  // not written yet
  return *bytes == a || *bytes == b;
}
}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brivale-crash-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "saved");
  ProgramFolder = folder.string();
  Data_Folders.WindowsVersion = 10;
  Version v0 = Expected(0), v1 = Expected(1);
  std::string game = Saved_Game_Path(0, kAdventure), hof = Hall_Of_Fame_Path(), players = Data_Folder(0) + "ptable.dat";

  std::mt19937 random(12345);
  int failures = 0, written = 0, kills = 0;
  for (int round = 0; round < rounds && failures == 0; ++round) {
    pid_t child = fork();
    if (child == 0) Keep_Saving();
    if (child < 0) {  // never kill(-1, ...): that would reach every process of the user
      std::perror("fork");
      ++failures;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    written += File_Exists(game);
    auto check = [&](const std::string& path, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
      if (Is_One_Of(path, a, b)) return;
      ++failures;
      std::fprintf(stderr, "round %d: %s damaged\n", round, path.c_str());
    };
    check(game, v0.game, v1.game);
    check(hof, v0.hof, v1.hof);
    check(players, v0.players, v1.players);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::printf("%d kills while saving (of %d rounds), saved game present after %d, %d damaged files\n", kills, rounds,
              written, failures);
  return failures == 0 && written > 0 && kills == rounds ? 0 : 1;
}
