// One line per request on stderr: time, address, method, path, status,
// answer bytes, milliseconds; fields separated by spaces, the path quoted.
#pragma once

#include <httplib.h>

#include <string>

namespace hofd {

// `client` is the client's address (the peer's, or the one a trusted proxy
// named).
std::string Access_Log_Line(const std::string& client, const httplib::Request& request,
                            const httplib::Response& response, long milliseconds);
void Log_Access(const std::string& client, const httplib::Request& request, const httplib::Response& response);
// A request the front refused before any route saw it (busy, too many
// connections from the address, malformed, too slow), in the same format;
// "-" for a method or path it did not get.
void Log_Refusal(const std::string& address, const std::string& method, const std::string& path, int status,
                 std::size_t bytes, long milliseconds);
// A line for the operator (start, stop, database errors), same format start.
void Log_Event(const std::string& text);

}  // namespace hofd
