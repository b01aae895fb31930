// The PostgreSQL password kept out of the command line, where ps shows it:
// read from a file (--db-password-file), or left to libpq, which reads
// PGPASSWORD and the password file (PGPASSFILE, ~/.pgpass) by itself.
#pragma once

#include <string>

namespace hofd {

// The file's first line, without its line end; StoreError when it cannot be
// read or is empty.
std::string Read_Password_File(const std::string& path);

// Where a password sits in a postgresql:// URI (the user info's ":..." or a
// password= parameter); npos when there is none. `length` is its size.
std::size_t Uri_Password_At(const std::string& uri, std::size_t& length);

// Overwrites a password in a URI argument in place with '*', so that the
// process title no longer shows it. True when there was one.
bool Hide_Uri_Password(char* argument);

}  // namespace hofd
