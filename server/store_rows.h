// What both stores share around their statements: the time stamp of a row
// and the name's conversion between the wire and the database.
#pragma once

#include <string>

#include "server/store.h"

namespace hofd {

// Now, UTC, in a strftime format ("YYYY-MM-DD HH:MM:SS" unless given).
std::string Utc_Now_Text(const char* format = "%Y-%m-%d %H:%M:%S");
// Names are Windows-1252 on the wire and UTF-8 in the database.
std::string Name_For_Database(const std::string& wire_name);
std::string Name_From_Database(const std::string& stored_name);
// The kind of a ban from its text in the database; Player for anything else.
BanKind Ban_Kind_From_Text(const std::string& text);
// The state of a row from its text in the database; None for anything else.
ReplayState Stored_State(const std::string& text);
// The reason a row keeps with `state`: one line (control characters become
// spaces) for Rejected, nothing for the other states.
std::string Stored_Reason(ReplayState state, const std::string& reason);

}  // namespace hofd
