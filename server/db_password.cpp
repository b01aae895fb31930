/*
 * Keeps the database password off the command line. It can read the password from the first line
 * of a file. It can also locate a password inside a connection URI, either in the user info or in
 * a password= parameter, and mask it in place with asterisks.
 */
#include "server/db_password.h"

#include <cstring>
#include <fstream>

#include "server/store.h"

namespace hofd {

std::string Read_Password_File(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) throw StoreError("cannot read the password file " + path);
  // A file saved with CRLF line ends would otherwise leave a trailing '\r' in the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) throw StoreError("the password file " + path + " is empty");
  return line;
}

std::size_t Uri_Password_At(const std::string& uri, std::size_t& length) {
  std::size_t scheme = uri.find("://");
  if (scheme == std::string::npos) return std::string::npos;
  std::size_t start = scheme + 3;
  std::size_t host_end = uri.find_first_of("/?", start);
  // Searching backward from the end of the host part finds the '@' that ends the user info, even
  // if an '@' appears earlier.
  std::size_t at = uri.rfind('@', host_end == std::string::npos ? std::string::npos : host_end);
  if (at != std::string::npos && at >= start) {
    std::size_t colon = uri.find(':', start);
    if (colon != std::string::npos && colon < at) {
      length = at - colon - 1;
      return colon + 1;
    }
  }
  std::size_t query = uri.find('?', start);
  if (query == std::string::npos) return std::string::npos;
  for (std::size_t p = query + 1; p < uri.size();) {
    std::size_t end = uri.find('&', p);
    if (end == std::string::npos) end = uri.size();
    if (uri.compare(p, 9, "password=") == 0) {
      length = end - p - 9;
      return p + 9;
    }
    p = end + 1;
  }
  return std::string::npos;
}

bool Hide_Uri_Password(char* argument) {
  std::string uri = argument;
  std::size_t length = 0;
  std::size_t at = Uri_Password_At(uri, length);
  // An empty password, as in "u:@h", leaves nothing to mask and counts as none.
  if (at == std::string::npos || length == 0) return false;
  // The argument's length stays the same, so overwriting in place is all the process title needs.
  std::memset(argument + at, '*', length);
  return true;
}

}  // namespace hofd
