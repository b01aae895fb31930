// The operator's bans as the commands name them and as an upload meets them.
//
// What a ban does:
// - a player or name ban hides that player's or name's results when the
//   table and the page are built: what they sent before the ban and after it
//   is stored as always, never listed while the ban stands, and listed again
//   when it is lifted;
// - an address ban drops the uploads from that range: they are answered
//   exactly as an accepted upload is (the sender cannot tell) and nothing is
//   stored. The results table keeps no addresses, so rows already stored from
//   that range stay until the operator removes them (`remove`) or bans their
//   player or name.
// Every ban is answered with the same bytes the game gets for an accepted
// upload. A name ban matches the name exactly as stored (trimmed, same case).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/client_address.h"
#include "server/store.h"

namespace hofd {

// The ban a command line names with --player ID, --name NAME (UTF-8) or
// --address CIDR, its value in the one form the database keeps (a player id
// in decimal, a trimmed name, a range with its host bits cleared); nullopt
// and `error` set when the value is not one.
std::optional<Ban> Ban_From_Option(const std::string& option, const std::string& value, std::string& error);

// "player 4242", "name Anna", "address 203.0.113.0/24".
std::string Ban_Text(const Ban& ban);

// Whether an address ban among `bans` covers `address`.
bool Address_Banned(const std::vector<Ban>& bans, const std::string& address);

}  // namespace hofd
