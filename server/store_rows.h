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

}  // namespace hofd
