// A throw-away PostgreSQL cluster for the tests: initdb and pg_ctl (from
// `pg_config --bindir`, else the newest /usr/lib/postgresql/<version>/bin;
// BRIVALE_TEST_PG_ROOT replaces that folder) in a temporary folder, listening only on a Unix socket in that folder, run as
// the postgres system user when the tests run as root; stopped and removed
// at the end.
#pragma once

#include <string>

namespace hofd_test {

class PgCluster {
 public:
  // Starts the cluster; Error() tells why when it could not.
  PgCluster();
  ~PgCluster();
  bool Running() const { return running_; }
  const std::string& Error() const { return error_; }
  // A new, empty database and its URI.
  std::string New_Database();
  // A new, empty database owned by kPasswordRole, which logs in only with
  // `password` (scram-sha-256); its URI names no password.
  std::string New_Password_Database(const std::string& password);
  static constexpr const char* kPasswordRole = "hof_pw";
  // Stops and starts the cluster again, for an outage in the middle of a test.
  bool Stop();
  bool Start();

 private:
  int Run(const std::string& command);
  std::string bin_;
  std::string folder_;
  std::string user_;
  std::string error_;
  bool running_ = false;
  int databases_ = 0;
};

// The one cluster of the test program, started on first use.
PgCluster& Cluster();

}  // namespace hofd_test
