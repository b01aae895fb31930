#include "server/moderation.h"

#include <charconv>

#include "common/player_name.h"
#include "common/text_encoding.h"
#include "server/store_rows.h"
#include "server/validation.h"

namespace hofd {

std::optional<Ban> Ban_From_Option(const std::string& option, const std::string& value, std::string& error) {
  if (option == "--player") {
    // The id as the game sends it ("4242BV") or as `list` prints it.
    std::string digits = value.ends_with("BV") ? value.substr(0, value.size() - 2) : value;
    std::int64_t id = 0;
    auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || failed != std::errc() || end != digits.data() + digits.size() || id < 0) {
      error = "--player wants a player id, not \"" + value + "\"";
      return std::nullopt;
    }
    return Ban{BanKind::Player, std::to_string(id), {}};
  }
  if (option == "--name") {
    // A name is stored trimmed; a character Windows-1252 cannot hold (and so
    // no name can have) would be lost in the conversion, and is refused.
    std::string name = Utf8_To_Windows1252(value);
    bool converts = Windows1252_To_Utf8(name) == value;
    name = Trim_Spaces(name);
    if (!converts || !Valid_Name(name)) {
      error = "--name: \"" + value + "\" is not a name a player can have";
      return std::nullopt;
    }
    return Ban{BanKind::Name, Name_For_Database(name), {}};
  }
  if (option == "--address") {
    auto range = Parse_Cidr(value);
    if (!range) {
      error = "--address wants an address or a range such as 203.0.113.0/24, not \"" + value + "\"";
      return std::nullopt;
    }
    return Ban{BanKind::Address, range->Text(), {}};
  }
  error = option + ": unknown option";
  return std::nullopt;
}

std::string Ban_Text(const Ban& ban) { return std::string(Ban_Kind_Text(ban.kind)) + " " + ban.value; }

bool Address_Banned(const std::vector<Ban>& bans, const std::string& address) {
  auto ip = Parse_Ip(address);
  if (!ip) return false;
  for (const Ban& ban : bans) {
    if (ban.kind != BanKind::Address) continue;
    auto range = Parse_Cidr(ban.value);
    if (range && range->Contains(*ip)) return true;
  }
  return false;
}

}  // namespace hofd
