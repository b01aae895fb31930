#include "pg_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  // Everyone is trusted but the password role, which must give its password.
  std::ofstream(data + "/pg_hba.conf") << "local all " << kPasswordRole << " scram-sha-256\nlocal all all trust\n";
  if (!Start()) error_ = "pg_ctl start failed, see " + folder_ + "/server.log";
}

bool PgCluster::Start() {
  running_ = Run(std::string(kBin) + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -w -t 30 -o \"-k " +
                 folder_ + " -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1") == 0;
  return running_;
}

bool PgCluster::Stop() {
  bool stopped = Run(std::string(kBin) + "/pg_ctl -D " + folder_ + "/data -m fast -w -t 30 stop >/dev/null 2>&1") == 0;
  if (stopped) running_ = false;
  return stopped;
}

PgCluster::~PgCluster() {
  if (running_) Stop();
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

std::string PgCluster::New_Password_Database(const std::string& password) {
  std::string name = "hofpw" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  std::string psql = std::string(kBin) + "/psql -q -h " + folder_ + " -U postgres -d postgres -c ";
  Run(psql + "\"CREATE ROLE " + kPasswordRole + " LOGIN\" >/dev/null 2>&1");  // fails once it is there
  Run(psql + "\"ALTER ROLE " + kPasswordRole + " PASSWORD '" + password + "'\" >/dev/null 2>&1");
  Run(std::string(kBin) + "/createdb -h " + folder_ + " -U postgres -O " + kPasswordRole + " " + name + " >/dev/null 2>&1");
  return "postgresql:///" + name + "?host=" + folder_ + "&user=" + kPasswordRole;
}

PgCluster& Cluster() {
  static PgCluster cluster;
  return cluster;
}

}  // namespace hofd_test
