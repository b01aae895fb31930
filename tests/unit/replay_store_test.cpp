// The replays the game keeps: beside the saved game, a finished game's, the
// links from the Hall of Fame, pruning. Played by the auto-player where the
// game's own path matters (a level left, saved, continued and re-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "bot_game.h"
#include "core/app_state.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "loop/level_entry.h"
#include "persist/data_folder.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "platform/files.h"
#include "replay/data_digest.h"
#include "replay/headless_host.h"
#include "replay/replay_file.h"
#include "replay/replay_links.h"
#include "replay/replay_names.h"
#include "replay/replay_recorder.h"
#include "replay/replay_runner.h"
#include "replay/replay_store.h"
#include "support/audio_fixture.h"
#include "support/bmp_fixture.h"
#include "support/byte_image.h"

namespace {
constexpr std::size_t kScoreAt = 28, kLivesAt = 36;  // in the saved-game record
constexpr int kPlayer = 4;

std::uint64_t Data_Digest() { return Game_Data_Digest(Program_Folder_For_Tests()).value_or(0); }

class ReplayStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
  }
  void SetUp() override {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_data_home_ = old;
    setenv("XDG_DATA_HOME", home_.Path().c_str(), 1);
    Data_Folders = {};
    Create_Data_Folder_On_First_Use();
    Game = {};
    HallOfFame = {};
    LevelRecords = {};
    PlayerTable = {};
    PlayerTable.PlayerNumber = kPlayer;
    PlayerName = "Tester";
    Open_Replay_Store(Data_Digest(), BRIVALE_VERSION);
  }
  void TearDown() override {
    Close_Replay_Store();
    Stop_Recording();
    Data_Folders = {};
    if (old_data_home_.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", old_data_home_.c_str(), 1);
  }

  static std::string In_Progress(int mode = kAdventure) {
    return Replays_Folder() + In_Progress_Replay_Name(kPlayer, mode);
  }
  // The store writes its files beside the game: each look at them waits
  // until they are written.
  static bool Exists(const std::string& path) {
    Finish_Replay_Files();
    return File_Exists(path);
  }
  static std::vector<std::string> Files_Of(ReplayFileKind kind) {
    Finish_Replay_Files();
    std::vector<std::string> names;
    for (const std::string& name : Regular_File_Names(Replays_Folder()))
      if (Replay_File_Kind(name) == kind) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }
  static ReplayFile Read(const std::string& path) {
    Finish_Replay_Files();
    std::string error;
    std::optional<ReplayFile> replay = Read_Replay_File(path, error);
    EXPECT_TRUE(replay) << error;
    return replay ? *replay : ReplayFile{};
  }

  TempFolder home_;
  std::string old_data_home_;
};

// Re-runs a replay from its file bytes, as brivale-replay verify does; ""
// when every recorded end is reached, otherwise the first difference.
std::string Verify(const ReplayFile& replay, std::vector<LevelOutcome>* outcomes = nullptr) {
  std::string error;
  std::optional<ReplayFile> read = Decode_Replay(Encode_Replay(replay), error);
  if (!read) return "decode: " + error;
  Stop_Recording();
  Hide_Screen_Buttons();  // as in a program just started: no screen has placed its buttons
  HeadlessReplayHost host;
  ReplayRunner runner(*read, host.Hooks());
  runner.after_frame = [&] { host.Frame_Passed(); };
  const bool same = runner.Run_All() && runner.Check_Result();
  if (outcomes) *outcomes = runner.Outcomes();
  return same ? "" : runner.Difference();
}

BotGameSetup Level_Setup() {
  BotGameSetup setup;
  setup.level = 3;
  setup.difficulty = kNormal;
  setup.mode = kAdventure;
  setup.seed = 31;
  setup.record = true;
  return setup;
}

// The bot plays part of a level and leaves it; the game is saved as the
// Leave dialog saves it. The frames played.
int Play_And_Save(int leave_at = 500) {
  BotGameSetup setup = Level_Setup();
  setup.leave_at_frame = leave_at;
  BotGameResult part = Play_Bot_Game(setup);
  EXPECT_TRUE(part.left) << "the level ended before the bot left it";
  PlayerTable.PlayerNumber = kPlayer;
  Save_Game(true);
  Finish_Replay_Files();  // the replay is on disk before the test edits the files
  return part.frames;
}

// A later session: the program starts again (a fresh recorder), reads the
// saved game and continues its level the way the game does; the bot plays it
// to its end.
BotGameResult Continue_In_A_New_Session() {
  Stop_Recording();
  Start_Recording(Data_Digest(), BRIVALE_VERSION);
  Game = {};
  Game.GameMode = kAdventure;
  Clear_Game_Counters();
  Load_Game();
  EXPECT_TRUE(SavedGamePresent);
  return Play_Bot_Continued_Level(Level_Setup());
}

ReplayFile Recorded_Now() {
  const ReplayFile* replay = Current_Replay();
  return replay ? *replay : ReplayFile{};
}
}  // namespace

// The whole path: a level left with the game saved, the program started
// again, the saved game continued and the level played to its end. The
// replay holds the level once, across both sessions, and re-runs to the same
// end; a saved game edited between the two sessions is caught where the level
// goes on.
TEST_F(ReplayStore, ALevelSavedAndContinuedIsOneLevelThatReRuns) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> edit;
  };
  const Case cases[] = {
      {"as saved", [](std::vector<std::uint8_t>&) {}},
      {"score raised", [](std::vector<std::uint8_t>& b) { Put32(b, kScoreAt, Get32(b, kScoreAt) + 5000); }},
      {"a life taken", [](std::vector<std::uint8_t>& b) { Put32(b, kLivesAt, Get32(b, kLivesAt) - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int first_run = Play_And_Save();
    ASSERT_TRUE(Exists(In_Progress()));
    ReplayFile kept = Read(In_Progress());
    ASSERT_EQ(kept.levels.size(), 1u);
    EXPECT_EQ(kept.levels[0].end.ending, LevelEnding::None);
    EXPECT_EQ(kept.levels[0].end.frames, std::uint32_t(first_run));

    const std::string saved = Saved_Game_Path(kPlayer, kAdventure);
    std::vector<std::uint8_t> bytes = *Read_File(saved);
    c.edit(bytes);
    ASSERT_TRUE(Write_File_Atomic(saved, bytes));

    BotGameResult rest = Continue_In_A_New_Session();
    ASSERT_FALSE(rest.left || rest.frame_cap_hit);
    ReplayFile replay = Recorded_Now();
    ASSERT_EQ(replay.levels.size(), 1u) << "the continued level stays one level";
    EXPECT_FALSE(replay.starts_from_save);
    EXPECT_NE(replay.levels[0].end.ending, LevelEnding::None);
    EXPECT_EQ(replay.levels[0].end.frames, std::uint32_t(first_run + rest.frames));

    std::vector<LevelOutcome> outcomes;
    const std::string difference = Verify(replay, &outcomes);
    if (std::string(c.what) == "as saved") {
      EXPECT_EQ(difference, "");
      ASSERT_EQ(outcomes.size(), 1u);
      EXPECT_EQ(outcomes[0].level_score, replay.levels[0].end.level_score);
    } else {
      EXPECT_EQ(difference.rfind("level 3 (entry 1), frame " + std::to_string(first_run) +
                                     ": the state at the start of a run differs",
                                 0),
                0u)
          << difference;
    }
  }
}

// The replay beside the saved game cannot be gone on with: a new replay
// starts where the saved game stands, marked as starting from a save, and it
// re-runs. Nothing stops the game.
TEST_F(ReplayStore, AKeptReplayThatCannotGoOnGivesANewOneFromTheSave) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"missing", [] { Remove_File(In_Progress()); }},
      {"cut short",
       [] {
         auto bytes = *Read_File(In_Progress());
         bytes.resize(bytes.size() / 2);
         Write_File_Atomic(In_Progress(), bytes);
       }},
      {"bytes damaged",
       [] {
         auto bytes = *Read_File(In_Progress());
         for (std::size_t i = 40; i < bytes.size(); i += 97) bytes[i] ^= 0x5a;
         Write_File_Atomic(In_Progress(), bytes);
       }},
      {"recorded with other level data",
       [] {
         ReplayFile replay = Read(In_Progress());
         replay.data_digest ^= 1;
         Write_File_Atomic(In_Progress(), Encode_Replay(replay));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int first_run = Play_And_Save();
    c.spoil();
    BotGameResult rest = Continue_In_A_New_Session();
    ASSERT_FALSE(rest.left || rest.frame_cap_hit);
    ReplayFile replay = Recorded_Now();
    EXPECT_TRUE(replay.starts_from_save);
    ASSERT_EQ(replay.levels.size(), 1u);
    EXPECT_EQ(replay.levels[0].end.frames, std::uint32_t(rest.frames)) << "only this session's play";
    EXPECT_NE(replay.levels[0].end.frames, std::uint32_t(first_run + rest.frames));
    EXPECT_EQ(Verify(replay), "");
  }
}

// The replay beside the saved game follows it: written with every save of a
// game to continue, gone with the game. A played game that a new game
// replaces is kept as a game of its own; one with nothing played is not.
TEST_F(ReplayStore, TheGameInProgressFollowsItsSavedGame) {
  Play_And_Save();
  const ReplayFile left = Read(In_Progress());
  const std::vector<std::uint8_t> saved_before = *Read_File(Saved_Game_Path(kPlayer, kAdventure));

  // A new game over it: its first level set up and saved.
  Game = {};
  Game.GameMode = kAdventure;
  Game.Level = 1;
  Game.Lives = 3;
  Game.GameId = 777;
  Start_Recording(Data_Digest(), BRIVALE_VERSION);
  Begin_Recorded_Level(5);
  Save_Game(true);
  EXPECT_NE(*Read_File(Saved_Game_Path(kPlayer, kAdventure)), saved_before);
  EXPECT_EQ(Read(In_Progress()).game_id, 777);
  std::vector<std::string> games = Files_Of(ReplayFileKind::Game);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(Encode_Replay(Read(Replays_Folder() + games[0])), Encode_Replay(left));

  // Another new game over one not yet played: nothing to keep.
  Game.GameId = 778;
  Begin_Recorded_Level(6);
  Save_Game(true);
  EXPECT_EQ(Read(In_Progress()).game_id, 778);
  EXPECT_EQ(Files_Of(ReplayFileKind::Game).size(), 1u);

  // The same game saved again (the next level due) keeps its one file.
  Save_Game(true);
  EXPECT_EQ(Files_Of(ReplayFileKind::Game).size(), 1u);

  // The other mode has a file of its own.
  Game.GameMode = kArcade;
  Begin_Recorded_Level(7);
  Save_Game(true);
  EXPECT_TRUE(Exists(In_Progress(kArcade)));
  EXPECT_TRUE(Exists(In_Progress(kAdventure)));

  // The game over (Save_Game(false), as when the last level is won or the
  // player is deleted): the file goes, the saved game is written as always.
  Save_Game(false);
  EXPECT_FALSE(Exists(In_Progress(kArcade)));
  EXPECT_TRUE(Exists(In_Progress(kAdventure)));
  auto saved = Read_File(Saved_Game_Path(kPlayer, kArcade));
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, Saved_Game_Bytes(false)) << "the saved game's bytes are the game's own";
}

// A game that ends gets a file of its own, named by its time and id; the
// replay beside the saved game goes.
TEST_F(ReplayStore, AFinishedGameGetsAFileOfItsOwn) {
  Play_And_Save(40);
  ASSERT_TRUE(Exists(In_Progress()));
  BotGameSetup setup = Level_Setup();
  setup.level = 36;
  setup.seed = 8;
  Play_Bot_Whole_Game(setup);
  ReplayFile replay = Recorded_Now();
  ASSERT_TRUE(replay.result.finished);
  std::vector<std::string> games = Files_Of(ReplayFileKind::Game);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_NE(games[0].find("-" + std::string(10 - std::to_string(replay.game_id).size(), '0') +
                          std::to_string(replay.game_id) + ".brivale-replay"),
            std::string::npos)
      << games[0];
  ReplayFile file = Read(Replays_Folder() + games[0]);
  EXPECT_EQ(Encode_Replay(file), Encode_Replay(replay));
  EXPECT_FALSE(Exists(In_Progress()));

  // The last level's score, set as its record on the progress map.
  Fill_Default_Hall_Of_Fame();
  Game.LevelScore = 1;
  ASSERT_TRUE(Update_Level_Record());
  Link_Level_Record();
  std::optional<KeptReplay> record = Replay_Of_Level_Record(kAdventure, 36);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->entry, replay.levels.size() - 1);
  EXPECT_EQ(Encode_Replay(Read(record->path)), Encode_Replay(replay));

  EXPECT_EQ(Verify(file), "");
}

namespace {
// A game that ended with `score` on `level`, as the recorder tells it.
void End_Game(std::int32_t game_id, std::int32_t score, std::int32_t level = 9) {
  ReplayFile replay;
  replay.game_version = BRIVALE_VERSION;
  replay.data_digest = Data_Digest();
  replay.game_id = game_id;
  replay.mode = kAdventure;
  replay.difficulty = kHard;
  replay.result = {true, false, score, level, 0};
  Recorder_Events.Game_Ended(replay);
  Game.GameMode = kAdventure;
  Game.GameId = game_id;
  Game.Score = score;
  Game.Level = level;
  Game.Difficulty = kHard;
}

// The game's result entered as the Hall of Fame dialog enters it.
int Enter_Result(const std::string& name) {
  const int place = Insert_Hall_Of_Fame(name);
  Save_Hall_Of_Fame();
  if (place >= 0) Link_Hall_Of_Fame_Place(Game.GameMode, place);
  return place;
}

std::string Game_File_Of(int place) {
  std::optional<KeptReplay> kept = Replay_Of_Hof_Place(kAdventure, place);
  if (!kept) return "none";
  EXPECT_EQ(kept->entry, 0u);
  std::string error;
  std::optional<ReplayFile> replay = Read_Replay_File(kept->path, error);
  return replay ? std::to_string(replay->game_id) : error;
}
}  // namespace

// Places keep their replays while better results push them down, equal
// results included; a place without a link, or whose file is gone, has none.
// The Hall of Fame file keeps its bytes.
TEST_F(ReplayStore, HallOfFamePlacesKeepTheirReplaysWhenPushedDown) {
  Fill_Default_Hall_Of_Fame();
  const int top = HallOfFame[0][0].Score;
  End_Game(101, top + 10);
  ASSERT_EQ(Enter_Result("Ann"), 0);
  EXPECT_EQ(Game_File_Of(0), "101");
  End_Game(102, top + 50);
  ASSERT_EQ(Enter_Result("Bob"), 0);
  End_Game(103, top + 10);  // equal to Ann's: it goes above hers
  ASSERT_EQ(Enter_Result("Ann"), 1);
  EXPECT_EQ(Game_File_Of(0), "102");
  EXPECT_EQ(Game_File_Of(1), "103");
  EXPECT_EQ(Game_File_Of(2), "101");
  EXPECT_EQ(Game_File_Of(3), "none") << "a default result";
  EXPECT_EQ(*Read_File(Hall_Of_Fame_Path()), Hall_Of_Fame_Bytes());

  // Read again from the file, as in the next session.
  HallOfFame = {};
  Load_Hall_Of_Fame();
  EXPECT_EQ(Game_File_Of(2), "101");

  // A result that is not the game that ended is not linked.
  End_Game(104, top + 5);
  Game.Score = top + 6;
  ASSERT_EQ(Enter_Result("Cid"), 3);
  EXPECT_EQ(Game_File_Of(3), "none");

  // The file gone: no replay.
  Remove_File(Replay_Of_Hof_Place(kAdventure, 1)->path);
  EXPECT_EQ(Game_File_Of(1), "none");
  EXPECT_EQ(Game_File_Of(2), "101");
}

// A level record keeps a copy of the game as it stood, and the entry of its
// level; a better score takes the record and its replay, and the old copy is
// deleted.
TEST_F(ReplayStore, LevelRecordsKeepTheGameSoFar) {
  Fill_Default_Hall_Of_Fame();
  BotGameSetup setup = Level_Setup();
  setup.level = 1;
  BotGameResult first = Play_Bot_Game(setup);
  ASSERT_TRUE(first.won);
  ++Game.Level;
  Game.LevelWon = false;
  Begin_Recorded_Level(77);
  Game.LevelScore = 400;  // as if level 2 had been played to this score
  PlayerName = "Ann";
  ASSERT_TRUE(Update_Level_Record());
  Link_Level_Record();
  std::optional<KeptReplay> kept = Replay_Of_Level_Record(kAdventure, 2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->entry, 1u);
  EXPECT_EQ(Replay_File_Kind(kept->path.substr(kept->path.rfind('/') + 1)), ReplayFileKind::Record);
  EXPECT_EQ(Encode_Replay(Read(kept->path)), Encode_Replay(Recorded_Now()));
  EXPECT_FALSE(Replay_Of_Level_Record(kAdventure, 1));
  EXPECT_FALSE(Replay_Of_Level_Record(kArcade, 2));

  Game.LevelScore = 450;
  PlayerName = "Bob";
  ASSERT_TRUE(Update_Level_Record());
  Link_Level_Record();
  std::optional<KeptReplay> better = Replay_Of_Level_Record(kAdventure, 2);
  ASSERT_TRUE(better);
  EXPECT_NE(better->path, kept->path);
  EXPECT_FALSE(Exists(kept->path)) << "the copy of the record that was beaten";
  EXPECT_EQ(Files_Of(ReplayFileKind::Record).size(), 1u);
}

// Pruning keeps the linked replays, the games in progress and the last 20
// games; clearing the Hall of Fame lets its replays go. Files the game did
// not name are never touched.
TEST_F(ReplayStore, PruningKeepsLinkedAndTheLastTwentyGames) {
  ASSERT_TRUE(Create_Folders(Replays_Folder()));
  const std::vector<std::string> foreign = {"notes.txt", "mine.brivale-replay", "game-2025.brivale-replay",
                                            "record-x.brivale-replay", "game-20250101-000000-000-12.brivale-replay",
                                            "Game-20250101-000000-000-0000000012.brivale-replay"};
  for (const std::string& name : foreign) ASSERT_TRUE(Write_File_Atomic(Replays_Folder() + name, name));
  ASSERT_TRUE(Write_File_Atomic(In_Progress(kArcade), std::string("a game in progress")));

  Fill_Default_Hall_Of_Fame();
  End_Game(1, HallOfFame[0][0].Score + 1);
  ASSERT_EQ(Enter_Result("Ann"), 0);
  const std::string linked = Replay_Of_Hof_Place(kAdventure, 0)->path;
  Start_Recording(Data_Digest(), BRIVALE_VERSION);
  Game.Level = 4;
  Game.GameId = 2;
  Begin_Recorded_Level(3);
  Game.LevelScore = 100;
  ASSERT_TRUE(Update_Level_Record());
  Link_Level_Record();
  const std::string record = Replay_Of_Level_Record(kAdventure, 4)->path;

  std::vector<std::string> ended;
  for (int g = 0; g < 25; ++g) {
    End_Game(100 + g, 10);
    ended.push_back(Files_Of(ReplayFileKind::Game).back());
  }
  std::vector<std::string> expected(ended.end() - 20, ended.end());
  expected.push_back(linked.substr(linked.rfind('/') + 1));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files_Of(ReplayFileKind::Game), expected);
  EXPECT_TRUE(Exists(record));

  Fill_Default_Hall_Of_Fame();  // as the clear dialog does
  Prune_Replays();
  EXPECT_FALSE(Exists(linked));
  EXPECT_FALSE(Exists(record));
  EXPECT_EQ(Files_Of(ReplayFileKind::Game).size(), kKeptGames);
  EXPECT_TRUE(Read_Replay_Links(Replays_Folder() + kReplayLinksName).empty());
  for (const std::string& name : foreign) EXPECT_TRUE(File_Exists(Replays_Folder() + name)) << name;
  EXPECT_TRUE(Exists(In_Progress(kArcade)));
}

TEST(ReplayNames, OnlyTheGamesOwnNamesAreItsFiles) {
  struct Case {
    const char* name;
    ReplayFileKind kind;
  };
  const Case cases[] = {
      {"1puzzle.brivale-replay", ReplayFileKind::InProgress},
      {"12timed.brivale-replay", ReplayFileKind::InProgress},
      {"-3timed.brivale-replay", ReplayFileKind::InProgress},
      {"game-20250314-153012-345-0000000042.brivale-replay", ReplayFileKind::Game},
      {"record-20250314-153012-345-2147483646.brivale-replay", ReplayFileKind::Record},
      {"puzzle.brivale-replay", ReplayFileKind::Other},
      {"1puzzle.dat", ReplayFileKind::Other},
      {"game-20250314-153012-345-0000000042.brivale-replay.tmp-77", ReplayFileKind::Other},
      {"game-20250314-153012-0000000042.brivale-replay", ReplayFileKind::Other},
      {"game-20250314-15301x-345-0000000042.brivale-replay", ReplayFileKind::Other},
      {"record-20250314-153012-345-42.brivale-replay", ReplayFileKind::Other},
      {"links.txt", ReplayFileKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Replay_File_Kind(c.name), c.kind) << c.name;
  EXPECT_EQ(Replay_File_Kind(Game_Replay_Name(Replay_Stamp(), -5)), ReplayFileKind::Game);
  EXPECT_EQ(Replay_File_Kind(Record_Replay_Name(Replay_Stamp(), 7)), ReplayFileKind::Record);
  EXPECT_EQ(Replay_File_Kind(In_Progress_Replay_Name(3, kArcade)), ReplayFileKind::InProgress);
  std::string last = Replay_Stamp();
  for (int i = 0; i < 50; ++i) {
    std::string next = Replay_Stamp();
    EXPECT_LT(last, next) << "stamps given in one run only grow";
    last = next;
  }
}

// The links file read back: damaged lines and links that do not name one of
// the game's replays are skipped.
TEST(ReplayLinks, DamagedLinesAreSkipped) {
  TempFolder folder;
  const std::string path = folder / "links.txt";
  const std::vector<ReplayLink> links = {
      {LinkKind::HofPlace, 0, 9, 5000, 2, "Ann Marie", "game-20250314-153012-345-0000000042.brivale-replay", 0},
      {LinkKind::LevelRecord, 1, 36, 70, 0, "", "record-20250314-153012-346-0000000042.brivale-replay", 35},
  };
  ASSERT_TRUE(Write_Replay_Links(path, links));
  EXPECT_EQ(Read_Replay_Links(path), links);

  const std::vector<std::uint8_t> written = *Read_File(path);
  std::string text(written.begin(), written.end());
  text += "hof 0 9 5000 2 0 ../../etc/passwd.brivale-replay |Eve\n";
  text += "hof 2 9 5000 2 0 game-20250314-153012-345-0000000042.brivale-replay |Eve\n";
  text += "hof 0 9 5000 2 -1 game-20250314-153012-345-0000000042.brivale-replay |Eve\n";
  text += "hof 0 9 5000 2 0 game-20250314-153012-345-0000000042.brivale-replay\n";
  text += "hof 0 nine 5000 2 0 game-20250314-153012-345-0000000042.brivale-replay |Eve\n";
  text += "place 0 9 5000 2 0 game-20250314-153012-345-0000000042.brivale-replay |Eve\n";
  ASSERT_TRUE(Write_File_Atomic(path, text));
  EXPECT_EQ(Read_Replay_Links(path), links);

  ASSERT_TRUE(Write_File_Atomic(path, std::string("not the links file\n") + text.substr(text.find('\n') + 1)));
  EXPECT_TRUE(Read_Replay_Links(path).empty());
}
