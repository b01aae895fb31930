// Writes the seed corpus of the fuzz targets into <folder>/seeds/<reader>/ and
// makes the working corpus folders <folder>/work/<reader>/: a player table,
// saved games, a Hall of Fame file and Brivale.ini as the game writes them, an
// upload body and an Internet table as the protocol writes them, and copies
// of the files the build made or a person wrote: levels.dat, pieces*.dat, the
// font width files, the smaller pictures, the cursors and sounds, the level,
// piece and music sources; replays of the auto-player's games and a
// hand-made one with every kind of input record.
//   saves_fuzz_seeds FOLDER PROGRAM_FOLDER ASSET_SOURCES EMBEDDED_FILES
#include <cstdio>
#include <filesystem>
#include <string>

#include "bot_game.h"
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
#include "persist/options.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/tap_stream.h"

namespace {
bool Write(const std::filesystem::path& folder, const char* name, const std::vector<std::uint8_t>& bytes) {
  return Write_File_Atomic((folder / name).string(), bytes);
}
bool Write(const std::filesystem::path& folder, const char* name, const std::string& text) {
  return Write(folder, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Copies the files of `from` whose names end in `suffix` and that are at most
// `largest` bytes (large seeds slow every run down); false when none is.
bool Copy_Files(const std::filesystem::path& from, const std::string& suffix, std::uintmax_t largest,
                const std::filesystem::path& to) {
  int copied = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        entry.file_size(ec) > largest)
      continue;
    copied += std::filesystem::copy_file(entry.path(), to / name, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (copied == 0) std::fprintf(stderr, "saves_fuzz_seeds: no %s file in %s\n", suffix.c_str(), from.c_str());
  return copied > 0;
}

// The level sources, each after the byte that gives the target its level number.
bool Level_Source_Seeds(const std::filesystem::path& from, const std::filesystem::path& to) {
  bool ok = true;
  for (int n = 1; n <= 36; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", n);
    auto text = Read_File((from / name).string());
    ok = ok && text;
    if (!text) continue;
    text->insert(text->begin(), std::uint8_t(n - 1));
    ok = ok && Write(to, name, *text);
  }
  return ok;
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

TapRecord At(TapPoint point) {
  TapRecord r;
  r.point = point;
  return r;
}

// Two levels of a game whose inputs hold every kind of record: a fresh run
// halted by a click and a focus loss, the loop entered again and the level
// won, then a level continued from a saved game and lost.
ReplayFile Hand_Made_Replay() {
  ReplayFile replay;
  replay.game_version = "1.06";
  replay.data_digest = 0x0123456789abcdefull;
  replay.game_id = 4242;
  replay.mode = 1;
  replay.difficulty = 2;
  replay.result = {true, false, 870, 10, 0};
  for (int n = 0; n < 2; ++n) {
    ReplayLevel level;
    level.level = 9 + n;
    level.mode = 1;
    level.difficulty = 2;
    level.seed = 77 + std::uint64_t(n);
    level.start = Saved_Game_Bytes(true);
    level.extras = {n == 1, true, 3};
    level.set_up_with_hints = true;
    FrameValues last;
    TapWriter w(level.inputs, last);
    TapRecord r;
    r.point = TapPoint::RunStart;
    r.kind = n == 0 ? RunKind::Fresh : RunKind::Continued;
    r.show_hints = r.rules_hints = true;
    r.seed = n == 0 ? 0 : 987654321;
    r.digest = 0xfeedfacecafebeefull;
    w.Write(r);
    for (int f = 0; f < 30; ++f) {
      TapRecord frame;
      frame.point = TapPoint::FrameStart;
      frame.frame = {400 + f * 3, 300 - f, f == 10, f == 20, f >= 10 && f < 14, f == 21, f == 25, false, false,
                     f % 5, 25};
      w.Write(frame);
      if (f == 10) w.Write(At(TapPoint::AfterClick));
      TapRecord end;
      end.point = TapPoint::FrameEnd;
      end.deactivation = n == 0 && f == 15;
      w.Write(end);
      if (n == 0 && f == 15) {
        w.Write(At(TapPoint::RunEnd));
        r.kind = RunKind::Resumed;
        r.left_held = true;
        w.Write(r);
      }
    }
    TapRecord end;
    end.point = TapPoint::RunEnd;
    end.exit = n == 0 ? RunExit::Won : RunExit::Lost;
    w.Write(end);
    level.end = {n == 0 ? LevelEnding::Won : LevelEnding::Lost, 120 * (1 - n), 870, 1 - n, 4, 30};
    replay.levels.push_back(std::move(level));
  }
  return replay;
}

// The auto-player's game of a level, recorded.
bool Bot_Replay(const std::filesystem::path& program, int level, int difficulty, int mode,
                const std::filesystem::path& to, const char* name) {
  std::string error;
  if (!Load_Bot_Game_Data(program.string(), error)) {
    std::fprintf(stderr, "saves_fuzz_seeds: %s\n", error.c_str());
    return false;
  }
  BotGameSetup setup;
  setup.level = level;
  setup.difficulty = difficulty;
  setup.mode = mode;
  setup.record = true;
  Play_Bot_Game(setup);
  const ReplayFile* replay = Current_Replay();
  const bool ok = replay && Write(to, name, Encode_Replay(*replay));
  Stop_Recording();
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: saves_fuzz_seeds FOLDER PROGRAM_FOLDER ASSET_SOURCES EMBEDDED_FILES\n");
    return 2;
  }
  std::filesystem::path root = argv[1], program = argv[2], sources = argv[3], embedded = argv[4];
  std::error_code ec;
  for (const char* reader : {"player_table", "saved_game", "hall_of_fame", "hof_upload", "hof_table", "levels",
                             "pieces", "font_widths", "settings", "bmp", "cursor", "wav", "level_source",
                             "piece_source", "music_score", "replay"}) {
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

  SettingsStore settings;
  Write_Options(settings);
  settings.Set("Window", "Left", "120");
  ok = ok && Write(root / "seeds/settings", "Brivale.ini", settings.Text());

  ok = ok && Copy_Files(program, "levels.dat", 1 << 20, root / "seeds/levels");
  ok = ok && Copy_Files(program, "pieces1.dat", 1 << 20, root / "seeds/pieces");
  ok = ok && Copy_Files(program, "pieces2.dat", 1 << 20, root / "seeds/pieces");
  ok = ok && Copy_Files(program / "images", ".ini", 4096, root / "seeds/font_widths");
  ok = ok && Copy_Files(program / "images", ".bmp", 20000, root / "seeds/bmp");
  ok = ok && Copy_Files(embedded, ".bmp", 8000, root / "seeds/bmp");
  ok = ok && Copy_Files(program / "images", ".cur", 8192, root / "seeds/cursor");
  ok = ok && Copy_Files(embedded, ".wav", 8000, root / "seeds/wav");
  ok = ok && Level_Source_Seeds(sources / "levels", root / "seeds/level_source");
  ok = ok && Copy_Files(sources, "pieces.txt", 1 << 16, root / "seeds/piece_source");
  ok = ok && Copy_Files(sources / "music", ".txt", 1 << 16, root / "seeds/music_score");
  std::filesystem::remove(root / "seeds/music_score/README.txt", ec);

  Set_Up_Game();
  ok = ok && Write(root / "seeds/replay", "hand_made.brivale-replay", Encode_Replay(Hand_Made_Replay()));
  ok = ok && Bot_Replay(program, 1, 0, 0, root / "seeds/replay", "level01-easy-adventure.brivale-replay");
  ok = ok && Bot_Replay(program, 5, 2, 1, root / "seeds/replay", "level05-hard-arcade.brivale-replay");
  return ok ? 0 : 1;
}
