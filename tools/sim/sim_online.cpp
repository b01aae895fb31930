/*
 * Runs the online Hall of Fame commands with the game's own client code. Server loads the game's
 * settings once and fails the line whenever no server is set. Upload builds a hof::Upload from the
 * words, converts the name from UTF-8 to Windows-1252, adds a check code made from the score and
 * random digits, and posts the form. `hof fetch` fills online::InternetHallOfFame, and `dump hof
 * internet` prints it row by row.
 */
#include "sim_online.h"

#include <ostream>
#include <random>

#include "common/text_encoding.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/server_setting.h"
#include "persist/options.h"
#include "platform/settings_store.h"

namespace {
// The game's server setting; a script that talks to a server needs one.
const online::ServerAddress& Server() {
  // The settings file is read only on the first call; later lines reuse what was read, even when
  // no server was set.
  static bool read = false;
  if (!read) {
    SettingsStore store(Settings_Path(kSettingsApplication));
    store.Load();
    online::Read_Server_Setting(store);
    read = true;
  }
  if (!online::Hof_Server())
    Fail("no Internet Hall of Fame server is set (BRIVALE_HOF_SERVER or [Online] Server= in Brivale.ini)");
  return *online::Hof_Server();
}

std::int64_t Random_Digits() {
  // Seeded once from random_device, so check codes differ from run to run.
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<std::int64_t>(hof::kRandomDigitsLow, hof::kRandomDigitsHigh)(random);
}

void Upload(const Words& w, std::ostream& out) {
  // This takes eight words after `hof`: "upload" and the seven values in w[2] to w[8].
  Expect_Count(w, 8, 8);
  hof::Upload u;
  u.name = Utf8_To_Windows1252(w[2]);
  u.score = Number_Of<std::int64_t>(w[3], "the score");
  u.mode = Int_In(w[4], "the mode", 0, 1);
  u.level = Number_Of<std::int32_t>(w[5], "the level");
  u.difficulty = Number_Of<std::int32_t>(w[6], "the difficulty");
  u.game = Number_Of<std::int64_t>(w[7], "the game id");
  u.player = Number_Of<std::int64_t>(w[8], "the player id");
  // The check code is derived from the score and the random digits.
  u.code = hof::Check_Code(u.score, Random_Digits());
  const bool ok = online::Post_Form(Server(), hof::Encode_Form(std::string(hof::kUploadPath)), hof::Upload_Body(u),
                                    nullptr);
  out << (ok ? "upload ok" : "upload failed") << '\n';
}

void Dump_Internet(std::ostream& out) {
  for (std::size_t mode = 0; mode < online::InternetHallOfFame.size(); ++mode)
    for (std::size_t rank = 0; rank < online::InternetHallOfFame[mode].size(); ++rank) {
      // Modes are printed from 0 and ranks from 1.
      const HallOfFameEntry& e = online::InternetHallOfFame[mode][rank];
      out << mode << ' ' << rank + 1 << ' ' << Windows1252_To_Utf8(e.Name) << ' ' << e.Score << ' ' << e.Level << ' '
          << e.Difficulty << '\n';
    }
}
}  // namespace

bool Run_Online_Command(const Words& w, const std::string& line, std::ostream& out) {
  // This is tested before the `hof` check because the line starts with "dump".
  if (w.size() == 3 && w[0] == "dump" && w[1] == "hof" && w[2] == "internet") {
    Dump_Internet(out);
    return true;
  }
  if (w.empty() || w[0] != "hof") return false;
  if (w.size() < 2) Fail("hof what? upload, fetch or encode");
  if (w[1] == "upload") {
    Upload(w, out);
  } else if (w[1] == "fetch") {
    Expect_Count(w, 1, 1);
    const bool ok = online::Get_Table(Server(), hof::Encode_Form(std::string(hof::kTablePath)),
                                      online::InternetHallOfFame, nullptr);
    out << (ok ? "fetch ok" : "fetch failed") << '\n';
  } else if (w[1] == "encode") {
    // The text as written after the word, spaces included.
    const std::size_t at = line.find("encode");
    // For example, `hof encode a  b` leaves " a  b"; one leading space is then removed, so "a  b"
    // keeps its double space.
    std::string text = line.substr(at + 6);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    out << hof::Encode_Form(Utf8_To_Windows1252(text)) << '\n';
  } else {
    Fail("unknown hof command \"" + w[1] + "\"");
  }
  return true;
}
