// What both stores share around their statements: the time stamp of a row
// and the name's conversion between the wire and the database.
#pragma once

#include <string>

#include "server/store.h"

namespace hofd {

// Now, UTC, as "YYYY-MM-DD HH:MM:SS".
std::string Utc_Now_Text();
// Names are Windows-1252 on the wire and UTF-8 in the database.
std::string Name_For_Database(const std::string& wire_name);
std::string Name_From_Database(const std::string& stored_name);

}  // namespace hofd
