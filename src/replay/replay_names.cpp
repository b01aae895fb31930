/*
 * Builds and recognises the names of files in the replays folder. Replay_Stamp makes a UTC stamp
 * to the millisecond that rises strictly within a run. Game_Replay_Name and Record_Replay_Name
 * join a prefix, that stamp and a ten-digit game id. Replay_File_Kind strips the extension and
 * tests the stem against those two patterns and then the saved-game pattern.
 */
#include "replay/replay_names.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "game/game_state.h"
#include "persist/data_folder.h"

namespace {
constexpr std::string_view kGamePrefix = "game-", kRecordPrefix = "record-";
constexpr std::size_t kStampLength = 19;  // 20250314-153012-345
constexpr std::size_t kGameIdLength = 10;

bool Digits(std::string_view text) {
  // An empty part counts as not digits, so a zero-length field never passes.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "20250314-153012-345"
bool Is_Stamp(std::string_view text) {
  // The shape is 8 digits, a dash, 6 digits, a dash and 3 digits, 19 characters in all.
  return text.size() == kStampLength && Digits(text.substr(0, 8)) && text[8] == '-' && Digits(text.substr(9, 6)) &&
         text[15] == '-' && Digits(text.substr(16, 3));
}

// The game id as ten digits, whatever the saved game held.
std::string Game_Id_Text(std::int32_t game_id) {
  char text[16];
  // The cast to uint32 prints a negative id as its unsigned value; -1 gives 4294967295. No uint32
  // has more than ten digits, so %010u always gives exactly ten.
  std::snprintf(text, sizeof text, "%010u", unsigned(std::uint32_t(game_id)));
  return text;
}

// "<prefix><stamp>-<ten digits>"
bool Is_Stamped(std::string_view stem, std::string_view prefix) {
  // substr clamps on a short stem, so a stem shorter than the prefix simply compares unequal.
  if (stem.substr(0, prefix.size()) != prefix) return false;
  stem.remove_prefix(prefix.size());
  // After the prefix, 19 + 1 + 10 = 30 characters must remain.
  return stem.size() == kStampLength + 1 + kGameIdLength && Is_Stamp(stem.substr(0, kStampLength)) &&
         stem[kStampLength] == '-' && Digits(stem.substr(kStampLength + 1));
}

// "<number>puzzle" or "<number>timed", as the saved games are named.
bool Is_In_Progress(std::string_view stem) {
  // "12puzzle" and "-3timed" are accepted, while "puzzle" alone fails the length test. The first
  // suffix that matches decides the result without the other being tried.
  for (std::string_view mode : {std::string_view("puzzle"), std::string_view("timed")})
    if (stem.size() > mode.size() && stem.substr(stem.size() - mode.size()) == mode)
      return Digits(stem.substr(0, stem.size() - mode.size())) ||
             (stem[0] == '-' && Digits(stem.substr(1, stem.size() - mode.size() - 1)));
  return false;
}
}  // namespace

std::string Replays_Folder() { return Data_Folder(0) + "replays/"; }

std::string In_Progress_Replay_Name(std::int32_t number, std::int32_t mode) {
  // A negative number gives a name like "-3puzzle", which Is_In_Progress still recognises. Any
  // mode other than kArcade is named "puzzle".
  return std::to_string(number) + (mode == kArcade ? "timed" : "puzzle") + kReplayExtension;
}

std::string Replay_Stamp() {
  using namespace std::chrono;
  // The last stamp given is held for the whole process. If now is 1000 ms and the last was also
  // 1000, this call uses 1001. A clock set back still gets a later stamp.
  static std::int64_t last_ms = 0;
  std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  ms = std::max(ms, last_ms + 1);
  last_ms = ms;
  const std::time_t seconds = std::time_t(ms / 1000);
  std::tm utc{};
  // gmtime_r is the POSIX thread-safe form, filling utc in place.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms % 1000));
  return text;
}

std::string Game_Replay_Name(const std::string& stamp, std::int32_t game_id) {
  return std::string(kGamePrefix) + stamp + "-" + Game_Id_Text(game_id) + kReplayExtension;
}

std::string Record_Replay_Name(const std::string& stamp, std::int32_t game_id) {
  return std::string(kRecordPrefix) + stamp + "-" + Game_Id_Text(game_id) + kReplayExtension;
}

ReplayFileKind Replay_File_Kind(const std::string& name) {
  const std::string_view extension = kReplayExtension;
  std::string_view stem = name;
  // A name that is only the extension, or lacks it, is Other.
  if (stem.size() <= extension.size() || stem.substr(stem.size() - extension.size()) != extension)
    return ReplayFileKind::Other;
  stem.remove_suffix(extension.size());
  if (Is_Stamped(stem, kGamePrefix)) return ReplayFileKind::Game;
  if (Is_Stamped(stem, kRecordPrefix)) return ReplayFileKind::Record;
  if (Is_In_Progress(stem)) return ReplayFileKind::InProgress;
  return ReplayFileKind::Other;
}
