// Writes the seed corpus of the fuzz targets: a player table, saved games and
// a Hall of Fame file as the game writes them, an upload body and an Internet
// table as the protocol writes them, into <folder>/seeds/<reader>/, and makes
// the working corpus folders <folder>/work/<reader>/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/conventions.h"
#include "core/program_folder.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/wells.h"
#include "online/hof_protocol.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"

namespace {
bool Write(const std::filesystem::path& folder, const char* name, const std::vector<std::uint8_t>& bytes) {
  return Write_File_Atomic((folder / name).string(), bytes);
}
bool Write(const std::filesystem::path& folder, const char* name, const std::string& text) {
  return Write(folder, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

hof::Upload Sample_Upload() {
  hof::Upload u;
  u.name = "Jean-Luc \xD6stberg";
  u.score = 123456;
  u.code = hof::Check_Code(u.score, 1234567890);
  u.player = 987654;
  u.mode = 1;
  u.level = 12;
  u.difficulty = 2;
  u.game = 55555;
  return u;
}

hof::Table Sample_Table() {
  hof::Table table;
  for (int m = 0; m < hof::kModes; ++m)
    for (int i = 0; i < hof::kResultsPerMode; ++i)
      table[std::size_t(m)][std::size_t(i)] = {"Knight " + std::to_string(i), 20000 - 1000 * i, 36 - i, i % 3};
  return table;
}

// A game in progress: a few castles, crystals, an item and a piece per well.
void Set_Up_Game() {
  Game = {};
  Game.Level = 9;
  Game.Difficulty = kHard;
  Game.Score = 12345;
  Game.Lives = 2;
  Refill_Hints(kHard);
  for (int k = 1; k <= kCellCount; ++k) Board[std::size_t(k)].Content = Board[std::size_t(k)].Base = kEmptyHex;
  Board[20].Content = kKnightCastle;
  Board[20].Knights = 2;
  Board[200].Content = kWhiteCastle;
  Board[77].Content = 3;
  Board[77].Item = 8;
  Board[78].Content = 1;
  Board[78].Flashing = true;
  for (int w = 1; w <= kWellCount; ++w) {
    Wells[std::size_t(w)].Shape = w == kSingleCrystalWell ? 1 : 2;
    Wells[std::size_t(w)].Colour[1] = w + 1;
    WellStock[std::size_t(w)] = 10 + w;
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: saves_fuzz_seeds FOLDER\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  std::error_code ec;
  for (const char* reader : {"player_table", "saved_game", "hall_of_fame", "hof_upload", "hof_table"}) {
    std::filesystem::create_directories(root / "seeds" / reader, ec);
    std::filesystem::create_directories(root / "work" / reader, ec);
  }
  Randomize(1);
  bool ok = true;

  Load_Player_Bytes({});
  Create_Player(0, "Merlin");
  Create_Player(1, "Morgan le Fay");
  Select_Player(1);
  ok = ok && Write(root / "seeds/player_table", "two_players.dat", Player_Table_Bytes());
  Load_Player_Bytes({});
  ok = ok && Write(root / "seeds/player_table", "empty.dat", Player_Table_Bytes());

  Set_Up_Game();
  ok = ok && Write(root / "seeds/saved_game", "level9.dat", Saved_Game_Bytes(true));
  ok = ok && Write(root / "seeds/saved_game", "absent.dat", Saved_Game_Bytes(false));

  ProgramFolder = root.string();
  Data_Folders.WindowsVersion = 10;  // Fill_Default_Hall_Of_Fame also writes <root>/hof.dat
  Fill_Default_Hall_Of_Fame();
  ok = ok && Write(root / "seeds/hall_of_fame", "defaults.dat", Hall_Of_Fame_Bytes());

  ok = ok && Write(root / "seeds/hof_upload", "upload.txt", hof::Upload_Body(Sample_Upload()));
  ok = ok && Write(root / "seeds/hof_table", "table.txt", hof::Write_Table(Sample_Table()));
  return ok ? 0 : 1;
}
