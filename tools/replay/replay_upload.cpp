/*
 * Carries out the upload command. It reads and decodes the replay file, then refuses, in this
 * order, a game that did not end, a file over the server's size limit, a blank name, an unset
 * server and an unknown player. It then posts the result form and, only when the form was taken,
 * the raw replay bytes. The server and the default player come from the game's own settings file
 * and player table, loaded here into shared globals. Once sending starts, two status lines are
 * always printed.
 */
#include "replay_upload.h"

#include <random>
#include <vector>

#include "common/text_encoding.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/replay_transfer.h"
#include "online/server_setting.h"
#include "persist/options.h"
#include "persist/player_table.h"
#include "persist/record_text.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "replay/replay_file.h"

namespace {
std::int64_t Random_Digits() {
  // One generator for the process, seeded once from random_device on the first call, so later
  // calls continue the same sequence.
  static std::mt19937 random{std::random_device{}()};
  // Drawn from the protocol's inclusive bounds; the value goes into the check code together with
  // the score.
  return std::uniform_int_distribution<std::int64_t>(hof::kRandomDigitsLow, hof::kRandomDigitsHigh)(random);
}

// The server as the game reads it at start-up.
std::optional<online::ServerAddress> Game_Server() {
  // The game's settings file is loaded and applied through Read_Server_Setting before Hof_Server
  // is asked for the address.
  SettingsStore store(Settings_Path(kSettingsApplication));
  store.Load();
  online::Read_Server_Setting(store);
  return online::Hof_Server();
}

// The id the game sends for its current player, from the player table in
// the game's data folder; nothing when the table names no current player.
std::optional<std::int64_t> Current_Player_Id() {
  // Load_Players fills the shared PlayerName and PlayerTable globals. An empty name is taken to
  // mean there is no current player.
  Load_Players();
  if (PlayerName.empty()) return std::nullopt;
  return PlayerTable.PlayerId;
}
}  // namespace

int Upload_Replay(const ReplayToolOptions& options, std::ostream& out, std::ostream& err) {
  const std::string where = "brivale-replay: " + options.file + ": ";
  // The read is capped at kReplayFileLimit. `bytes` is kept beside the decoded replay because the
  // file exactly as read is what gets posted.
  std::optional<std::vector<std::uint8_t>> bytes = Read_File(options.file, kReplayFileLimit);
  std::string error;
  std::optional<ReplayFile> replay = bytes ? Decode_Replay(*bytes, error) : std::nullopt;
  // Set after the decode attempt, so a read failure reports this text while a decode failure keeps
  // Decode_Replay's own message.
  if (!bytes) error = "cannot be read";
  if (!replay) {
    err << where << error << "\n";
    return kReplayRefused;
  }
  if (!replay->result.finished) {
    err << where << "the game did not end, so it has no result to upload\n";
    return kReplayRefused;
  }
  if (bytes->size() > hof::kMostReplayBody) {
    err << where << "larger than the " << hof::kMostReplayBody << " bytes a server takes\n";
    return kReplayRefused;
  }
  // The name is converted to Windows-1252, trimmed, and cut to kNameLength characters. A name that
  // was empty or only spaces ends up empty and is refused below.
  const std::string name = Trim_Spaces(Utf8_To_Windows1252(options.name)).substr(0, hof::kNameLength);
  if (Trim_Spaces(name).empty()) {
    err << "brivale-replay: --name needs a name\n";
    return kReplayRefused;
  }
  const std::optional<online::ServerAddress> server = Game_Server();
  if (!server) {
    err << "brivale-replay: no Internet Hall of Fame server is set (BRIVALE_HOF_SERVER or [Online] Server= in "
        << Settings_Path(kSettingsApplication) << ")\n";
    return kReplayRefused;
  }
  // An explicit --player wins; the player table is only read when none was given.
  const std::optional<std::int64_t> player = options.player ? options.player : Current_Player_Id();
  if (!player) {
    err << "brivale-replay: the game's player table names no current player; give --player ID\n";
    return kReplayRefused;
  }

  hof::Upload upload;
  upload.name = name;
  upload.score = replay->result.score;
  // A fresh check code is made for each upload from the score and new random digits.
  upload.code = hof::Check_Code(upload.score, Random_Digits());
  upload.player = *player;
  upload.mode = replay->mode;
  upload.level = replay->result.level;
  upload.difficulty = replay->difficulty;
  upload.game = replay->game_id;
  const bool form = online::Post_Form(*server, hof::Encode_Form(std::string(hof::kUploadPath)),
                                      hof::Upload_Body(upload), nullptr);
  out << (form ? "upload ok" : "upload failed") << "\n";
  bool kept = false;
  // The replay goes only after the form was accepted, under the same game id and player as the
  // form.
  if (form) {
    const online::ReplayAnswer answer = online::Post_Replay(*server, upload.game, upload.player, *bytes, nullptr);
    kept = answer.sent == online::ReplaySent::Kept;
    // The server's reply line is passed on only when the replay was not kept and the line has
    // text.
    if (!kept && !answer.line.empty()) err << "brivale-replay: the server says: " << answer.line << "\n";
  }
  out << (kept ? "replay ok" : "replay failed") << "\n";
  // A refused form also prints "replay failed", since the replay was never sent.
  return form && kept ? kReplaySame : kReplayNotSent;
}
