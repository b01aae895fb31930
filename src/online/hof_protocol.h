// What the game and the Hall of Fame server say to each other, in one place:
// the paths, the values both sides share, the form encoding, the check code,
// the upload form and the table text. The game builds uploads and reads the
// table with it; the server parses uploads and writes the table with it.
// Texts are Windows-1252 bytes, as on the wire.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/player_name.h"

namespace hof {

constexpr std::string_view kUploadPath = "/brivale/reghof.asp";
constexpr std::string_view kTablePath = "/brivale/hof_data.txt";
constexpr std::string_view kClientName = "Brivale";  // the User-Agent
constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";
// An accepted upload's answer contains this word, spelt so.
constexpr std::string_view kAccepted = "Succeded";
constexpr std::string_view kVersionTag = "1602wendra";

// The values the check code and the player field share with the server.
constexpr std::int64_t kCheckMultiplier = 7;
constexpr std::string_view kCheckSuffix = "417";    // three digits after the random ones
constexpr std::string_view kPlayerSuffix = "BV";    // right after the player id
constexpr std::int64_t kRandomDigitsLow = 1000000000, kRandomDigitsHigh = 1999999999;

constexpr int kModes = 2;           // 0 Adventure Game, 1 Arcade Game
constexpr int kResultsPerMode = 15;
constexpr int kLinesPerResult = 7;  // name, score, level, -, difficulty, -, -
constexpr std::size_t kNameLength = kPlayerNameLength;
constexpr std::size_t kMostBody = 1024;  // an upload body is never longer

// Leading and trailing spaces go; a space becomes "+"; A-Z, a-z, 0-9, "&",
// "/" and "=" stay; every other byte becomes "%" and two upper-case hex digits.
std::string Encode_Form(std::string_view text);
// The reverse for one field value: "+" is a space, "%XX" the byte XX. Empty
// when a "%" is not followed by two hex digits.
std::optional<std::string> Decode_Form_Value(std::string_view text);

// The first four digits of score x kCheckMultiplier (all of them when there
// are fewer), then the ten random digits, then kCheckSuffix.
std::string Check_Code(std::int64_t score, std::int64_t random_digits);
// Whether `code` is a check code of `score`: its head, ten digits within
// kRandomDigitsLow..kRandomDigitsHigh, and the suffix.
bool Check_Code_Matches(std::int64_t score, std::string_view code);

// A result's replay, sent after its upload: an exchange beside the ones
// above, which it leaves byte for byte as they are. A server that does not
// know it answers 404, which changes nothing for the upload.
// - POST Replay_Upload_Path(game, player), Content-Type kReplayContentType,
//   the replay file's bytes as the body (at most kMostReplayBody). 202 with
//   one line: the replay is kept and waits for its re-run; 4xx with one
//   line: refused, and why.
// - GET kReplayPath + "/" + row id: a verified result's replay (404 otherwise).
// - GET kResultsJsonPath: the table's rows with their state (see the server's
//   docs/ONLINE.md); the table text stays as it is.
constexpr std::string_view kReplayPath = "/brivale/replay";
constexpr std::string_view kReplayContentType = "application/x-brivale-replay";
constexpr std::size_t kMostReplayBody = 1u << 20;
constexpr std::string_view kResultsJsonPath = "/brivale/hof.json";
// "/brivale/replay?gid=<game>&player=<player>".
std::string Replay_Upload_Path(std::int64_t game, std::int64_t player);

// One result as the game uploads it.
struct Upload {
  std::string name;      // Windows-1252, trimmed, at most 40 characters
  std::int64_t score = 0;
  std::string code;      // Check_Code
  std::int64_t player = 0;  // the player's random id; kPlayerSuffix follows it on the wire
  int mode = 0;          // gametype
  int level = 1;
  int difficulty = 0;
  std::int64_t game = 0;  // gid, the random id of the game
  std::string version = std::string(kVersionTag);
};

// The form text in the field order of the protocol, before encoding:
// "name=...&score=...&code=...&player=<id>BV&gametype=...&level=...&diff=...&gid=...&ver=1602wendra".
std::string Upload_Form_Text(const Upload& upload);
// The body the game sends: Encode_Form of the form text.
std::string Upload_Body(const Upload& upload);

// Reads an upload body. Every field exactly once, in the protocol's order,
// numbers in decimal; refused with a short reason otherwise. The values are
// only read here: what they may be is the server's to judge.
struct ParsedUpload {
  std::optional<Upload> upload;
  std::string refusal;  // why not, when `upload` is empty
};
ParsedUpload Parse_Upload(std::string_view body);

// One row of a table.
struct TableEntry {
  std::string name;
  std::int32_t score = 0;
  std::int32_t level = 0;
  std::int32_t difficulty = 0;
};
using Table = std::array<std::array<TableEntry, kResultsPerMode>, kModes>;

// The table text: CR LF lines, seven per result, mode 0's 15 results in rank
// order then mode 1's; lines 4, 6 and 7 of a result are empty.
std::string Write_Table(const Table& table);
// Reads a table text into `table` as far as it goes and returns the number of
// results counted: a result counts once its name line has a CR LF after it
// (the name is cut to 40 characters); a score, level or difficulty line that
// does not convert leaves the old value; a line without CR LF after it is not
// read and ends reading (its result still counts). Results beyond 30 are
// counted but not stored. A fetch succeeds exactly when 30 were counted.
int Read_Table(std::string_view text, Table& table);

}  // namespace hof
