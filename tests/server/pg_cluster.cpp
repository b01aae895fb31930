#include "pg_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace hofd_test {
namespace {
constexpr const char* kBin = "/usr/lib/postgresql/15/bin";
}

PgCluster::PgCluster() {
  if (!std::filesystem::exists(std::string(kBin) + "/initdb")) {
    error_ = std::string("PostgreSQL 15 binaries not found in ") + kBin + " (scripts/setup installs them)";
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "hofd-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = "mkdtemp failed";
    return;
  }
  folder_ = pattern;
  if (getuid() == 0) {
    // initdb refuses to run as root: the cluster belongs to postgres.
    passwd* pg = getpwnam("postgres");
    if (!pg || chown(folder_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
      error_ = "running as root without a postgres system user";
      return;
    }
    user_ = "postgres";
  }
  std::string data = folder_ + "/data";
  if (Run(std::string(kBin) + "/initdb -A trust -U postgres -E UTF8 --no-sync -D " + data + " >" + folder_ +
          "/initdb.log 2>&1") != 0) {
    error_ = "initdb failed, see " + folder_ + "/initdb.log";
    return;
  }
  if (Run(std::string(kBin) + "/pg_ctl -D " + data + " -l " + folder_ + "/server.log -w -t 30 -o \"-k " + folder_ +
          " -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1") != 0) {
    error_ = "pg_ctl start failed, see " + folder_ + "/server.log";
    return;
  }
  running_ = true;
}

PgCluster::~PgCluster() {
  if (running_) Run(std::string(kBin) + "/pg_ctl -D " + folder_ + "/data -m fast -w -t 30 stop >/dev/null 2>&1");
  if (!folder_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
}

int PgCluster::Run(const std::string& command) {
  std::string line = user_.empty() ? command : "runuser -u " + user_ + " -- sh -c \"" + [&] {
    std::string escaped;
    for (char c : command) {
      if (c == '"' || c == '\\' || c == '$' || c == '`') escaped += '\\';
      escaped += c;
    }
    return escaped;
  }() + "\"";
  return std::system(line.c_str());
}

std::string PgCluster::New_Database() {
  std::string name = "hof" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  Run(std::string(kBin) + "/createdb -h " + folder_ + " -U postgres " + name + " >/dev/null 2>&1");
  return "postgresql:///" + name + "?host=" + folder_ + "&user=postgres";
}

PgCluster& Cluster() {
  static PgCluster cluster;
  return cluster;
}

}  // namespace hofd_test
