#include "replay/replay_store.h"

#include <algorithm>
#include <vector>

#include "game/game_state.h"
#include "persist/hall_of_fame.h"
#include "persist/player_table.h"
#include "persist/saved_game.h"
#include "platform/files.h"
#include "replay/replay_file.h"
#include "replay/replay_links.h"
#include "replay/replay_names.h"
#include "replay/replay_recorder.h"
#include "replay/replay_writer.h"

namespace {
// The game that ended last in this run, and the file it was written to.
struct EndedGame {
  std::string file;
  std::int32_t game_id = 0, mode = 0, score = 0, level = 0;
};

struct StoreState {
  bool open = false;
  std::uint64_t data_digest = 0;
  std::string game_version;
  EndedGame ended;
};

StoreState& Store() {
  static StoreState state;
  return state;
}

std::string Path_Of(const std::string& name) { return Replays_Folder() + name; }
std::string Links_Path() { return Path_Of(kReplayLinksName); }

bool Make_Folder() { return Create_Folders(Replays_Folder()); }

// A name of the kind `make` gives that no file has yet.
template <typename Make>
std::string Fresh_Name(Make make, std::int32_t game_id) {
  std::string name = make(Replay_Stamp(), game_id);
  while (File_Exists(Path_Of(name))) name = make(Replay_Stamp(), game_id);
  return name;
}

// Hands the replay to the writer; false when the folder cannot be made.
bool Write_Replay(const std::string& name, const ReplayFile& replay) {
  if (!Make_Folder()) return false;
  Write_Replay_Later(Path_Of(name), replay);
  return true;
}

// Deletes the replays nothing keeps any longer, and the links out of force.
void Prune_Now() {
  const std::string folder = Replays_Folder();
  if (!Folder_Exists(folder)) return;
  const std::vector<ReplayLink> links = Read_Replay_Links(Links_Path());
  const std::vector<ReplayLink> in_force = Links_In_Force(links);
  if (in_force != links) Write_Replay_Links(Links_Path(), in_force);
  std::vector<std::string> linked;
  for (const ReplayLink& l : in_force) linked.push_back(l.file);

  std::vector<std::string> games;
  for (const std::string& name : Regular_File_Names(folder))
    if (Replay_File_Kind(name) == ReplayFileKind::Game) games.push_back(name);
  std::sort(games.begin(), games.end(), std::greater<>());
  games.resize(std::min(games.size(), kKeptGames));  // the newest

  auto kept = [&](const std::string& name) {
    return std::find(linked.begin(), linked.end(), name) != linked.end() ||
           std::find(games.begin(), games.end(), name) != games.end();
  };
  for (const std::string& name : Regular_File_Names(folder)) {
    const ReplayFileKind kind = Replay_File_Kind(name);
    if ((kind == ReplayFileKind::Game || kind == ReplayFileKind::Record) && !kept(name)) Remove_File(folder + name);
  }
}

// Every file handed to the writer is on disk; a new one is followed by
// pruning. Each entry point of the store starts here, so what it reads or
// removes is never being written.
void Settle() {
  if (Finish_Replay_Writing()) Prune_Now();
}

bool Has_Play(const ReplayFile& replay) {
  return std::any_of(replay.levels.begin(), replay.levels.end(), [](const ReplayLevel& l) { return l.end.frames > 0; });
}

// Both replays are of the same game from the same start: one goes on from
// the other.
bool Same_Game(const ReplayFile& a, const ReplayFile& b) {
  if (a.game_id != b.game_id || a.mode != b.mode || a.starts_from_save != b.starts_from_save) return false;
  if (a.levels.empty() || b.levels.empty()) return a.levels.empty() == b.levels.empty();
  const ReplayLevel &x = a.levels.front(), &y = b.levels.front();
  return x.level == y.level && x.seed == y.seed && x.start == y.start;
}

// The replay of the game now in memory, as the recorder has it: unfinished,
// of this game and mode.
const ReplayFile* Replay_Of_Game_In_Memory(std::int32_t mode) {
  const ReplayFile* now = Current_Replay();
  if (!now || now->result.finished || now->game_id != Game.GameId || now->mode != mode || now->levels.empty())
    return nullptr;
  return now;
}

std::optional<ReplayFile> Read_In_Progress(std::int32_t number, std::int32_t mode) {
  std::string error;
  std::optional<ReplayFile> kept = Read_Replay_File(Path_Of(In_Progress_Replay_Name(number, mode)), error);
  if (!kept || kept->data_digest != Store().data_digest || kept->game_version != Store().game_version)
    return std::nullopt;
  return kept;
}

// The in-progress file is about to hold `next` (or nothing). A game it holds
// that `next` does not go on with was left unfinished when a new game took
// its place: it is kept as a game of its own, among the last games, when any
// of it was played.
void Keep_Left_Game(const std::string& path, const ReplayFile* next) {
  auto bytes = Read_File(path, kReplayFileLimit);
  if (!bytes) return;
  std::string error;
  std::optional<ReplayFile> left = Decode_Replay(*bytes, error);
  if (!left || (next && Same_Game(*left, *next)) || !Has_Play(*left)) return;
  if (Write_File_Atomic(Path_Of(Fresh_Name(Game_Replay_Name, left->game_id)), *bytes)) Prune_Now();
}

// Save_Game wrote a saved game: the replay of the game so far goes beside it;
// a saved game without a game to continue has none.
void Saved_Game_Was_Written(std::int32_t number, std::int32_t mode, bool present) {
  if (!Store().open) return;
  Settle();
  const std::string path = Path_Of(In_Progress_Replay_Name(number, mode));
  if (!present) {
    Remove_File(path);
    return;
  }
  const ReplayFile* now = Replay_Of_Game_In_Memory(mode);
  Keep_Left_Game(path, now);
  if (!now || !Write_Replay(In_Progress_Replay_Name(number, mode), *now)) Remove_File(path);
}

// The game's replay is whole: a file of its own. The replay beside the saved
// game is done with (the game goes on, if at all, as a new replay).
void Game_Has_Ended(const ReplayFile& replay) {
  if (!Store().open) return;
  Settle();
  Remove_File(Path_Of(In_Progress_Replay_Name(PlayerTable.PlayerNumber, replay.mode)));
  const std::string name = Fresh_Name(Game_Replay_Name, replay.game_id);
  if (!Write_Replay(name, replay)) return;
  Store().ended = {name, replay.game_id, replay.mode, replay.result.score, replay.result.level};
}

// The replay kept beside the saved game of the current player and mode.
std::optional<ReplayFile> Kept_In_Progress() {
  if (!Store().open) return std::nullopt;
  Settle();
  return Read_In_Progress(PlayerTable.PlayerNumber, Game.GameMode);
}

void Add_Link(const ReplayLink& link) {
  std::vector<ReplayLink> links = Read_Replay_Links(Links_Path());
  links.push_back(link);
  Write_Replay_Links(Links_Path(), links);
  Prune_Now();
}

std::optional<KeptReplay> Kept_From(const std::optional<ReplayLink>& link) {
  if (!link || !File_Exists(Path_Of(link->file))) return std::nullopt;
  return KeptReplay{Path_Of(link->file), link->entry};
}
}  // namespace

void Open_Replay_Store(std::uint64_t data_digest, const std::string& game_version) {
  StoreState& s = Store();
  s = StoreState{};
  s.open = true;
  s.data_digest = data_digest;
  s.game_version = game_version;
  Saved_Game_Written = Saved_Game_Was_Written;
  Recorder_Events.Game_Ended = Game_Has_Ended;
  Recorder_Events.Kept_Replay = Kept_In_Progress;
}

void Close_Replay_Store() {
  Settle();
  Store() = StoreState{};
  if (Saved_Game_Written == Saved_Game_Was_Written) Saved_Game_Written = nullptr;
  if (Recorder_Events.Game_Ended == Game_Has_Ended) Recorder_Events.Game_Ended = nullptr;
  if (Recorder_Events.Kept_Replay == Kept_In_Progress) Recorder_Events.Kept_Replay = nullptr;
}

void Finish_Replay_Files() { Settle(); }

std::optional<KeptReplay> Replay_Of_Hof_Place(int mode, int place) {
  Settle();
  return Kept_From(Link_Of_Hof_Place(Read_Replay_Links(Links_Path()), mode, place));
}

std::optional<KeptReplay> Replay_Of_Level_Record(int mode, int level) {
  Settle();
  return Kept_From(Link_Of_Level_Record(Read_Replay_Links(Links_Path()), mode, level));
}

void Link_Hall_Of_Fame_Place(int mode, int place) {
  Settle();
  const EndedGame& ended = Store().ended;
  if (!Store().open || ended.file.empty() || mode < 0 || mode >= kHallOfFameModes || place < 0 ||
      place >= kHallOfFamePlaces)
    return;
  const HallOfFameEntry& e = HallOfFame[std::size_t(mode)][std::size_t(place)];
  if (ended.mode != mode || ended.game_id != Game.GameId || ended.score != e.Score || ended.level != e.Level ||
      !File_Exists(Path_Of(ended.file)))
    return;
  Add_Link({LinkKind::HofPlace, mode, e.Level, e.Score, e.Difficulty, e.Name, ended.file, 0});
}

void Link_Level_Record() {
  const std::int32_t mode = Game.GameMode, level = Game.Level;
  if (!Store().open || mode < 0 || mode >= kHallOfFameModes || level < 1 || level > kRecordLevels) return;
  Settle();
  // The game so far (ended or not): as the recorder has it, or as it was
  // saved (a record set from a continued game's saved level score).
  std::optional<ReplayFile> kept;
  const ReplayFile* replay = Current_Replay();
  if (replay && (replay->game_id != Game.GameId || replay->mode != mode)) replay = nullptr;
  if (!replay) {
    kept = Read_In_Progress(PlayerTable.PlayerNumber, mode);
    if (kept && kept->game_id == Game.GameId) replay = &*kept;
  }
  if (!replay) return;
  std::size_t entry = replay->levels.size();
  while (entry > 0 && replay->levels[entry - 1].level != level) --entry;
  if (entry == 0) return;
  const std::string name = Fresh_Name(Record_Replay_Name, replay->game_id);
  if (!Write_Replay(name, *replay)) return;
  const HallOfFameEntry& e = LevelRecords[std::size_t(mode)][std::size_t(level)];
  Add_Link({LinkKind::LevelRecord, mode, level, e.Score, 0, e.Name, name, entry - 1});
}

void Prune_Replays() {
  Finish_Replay_Writing();
  Prune_Now();
}
