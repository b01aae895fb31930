/*
 * Finds PostgreSQL's server programs and builds a cluster in a fresh temporary folder through
 * initdb, a rewritten access file and pg_ctl start; any step that fails sets error_ and ends the
 * constructor there. Every shell command passes through Run, which wraps it in runuser once user_
 * is set, so user_ must be chosen before initdb runs. Databases are named from the process id and
 * a counter. Cluster() keeps a single instance, made on first use.
 */
#include "pg_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace hofd_test {
namespace {

// The error_code overload makes a missing or unreadable folder count as no initdb instead of
// throwing.
bool Has_Initdb(const std::filesystem::path& bin) {
  std::error_code error;
  return std::filesystem::is_regular_file(bin / "initdb", error);
}

// `pg_config --bindir`, or empty when pg_config is not on the PATH.
std::string Pg_Config_Bindir() {
  std::string out;
  if (FILE* p = popen("pg_config --bindir 2>/dev/null", "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
  return out;
}

// The highest major version's bin folder under `root` (Debian's
// /usr/lib/postgresql/<major>/bin), or empty.
std::string Newest_Versioned_Bindir(const std::filesystem::path& root) {
  std::vector<std::pair<long, std::filesystem::path>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    const std::string name = entry.path().filename().string();
    char* end = nullptr;
    // Only names that are wholly a number count, since end must reach the name's end. Scaling by
    // 1000 keeps the minor part, so "9.6" gives 9600 and "16" gives 16000, and max_element picks
    // the 16 folder.
    const double version = std::strtod(name.c_str(), &end);
    if (name.empty() || *end != '\0' || !Has_Initdb(entry.path() / "bin")) continue;
    found.emplace_back(long(version * 1000), entry.path() / "bin");
  }
  if (found.empty()) return {};
  return std::max_element(found.begin(), found.end())->second.string();
}

// The folder that holds initdb, pg_ctl and createdb, or empty; `searched`
// then says where it looked.
std::string Find_Postgres_Bindir(std::string& searched) {
  const std::string from_pg_config = Pg_Config_Bindir();
  // pg_config's folder wins only when initdb is really there; searched is filled only on the
  // fallback, where the caller needs it for its message.
  if (!from_pg_config.empty() && Has_Initdb(from_pg_config)) return from_pg_config;
  const char* root_override = std::getenv("BRIVALE_TEST_PG_ROOT");
  const std::string root = root_override && *root_override ? root_override : "/usr/lib/postgresql";
  searched = "initdb in `pg_config --bindir` (" + (from_pg_config.empty() ? std::string("no pg_config on the PATH") : from_pg_config) +
             ") or in " + root + "/<version>/bin";
  return Newest_Versioned_Bindir(root);
}

}  // namespace

PgCluster::PgCluster() {
  std::string searched;
  bin_ = Find_Postgres_Bindir(searched);
  if (bin_.empty()) {
    error_ = "PostgreSQL's server programs not found: looked for " + searched + " (scripts/setup installs them)";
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
    // The folder goes to postgres so that initdb, run as that user, can create data inside it;
    // setting user_ routes every later Run through runuser.
    if (!pg || chown(folder_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
      error_ = "running as root without a postgres system user";
      return;
    }
    user_ = "postgres";
  }
  std::string data = folder_ + "/data";
  if (Run(bin_ + "/initdb -A trust -U postgres -E UTF8 --no-sync -D " + data + " >" + folder_ +
          "/initdb.log 2>&1") != 0) {
    error_ = "initdb failed, see " + folder_ + "/initdb.log";
    return;
  }
  // Everyone is trusted but the password role, which must give its password.
  std::ofstream(data + "/pg_hba.conf") << "local all " << kPasswordRole << " scram-sha-256\nlocal all all trust\n";
  if (!Start()) error_ = "pg_ctl start failed, see " + folder_ + "/server.log";
}

bool PgCluster::Start() {
  // -w waits up to 30 s for the server to accept connections; listen_addresses='' turns TCP off,
  // so the only way in is the Unix socket that -k puts in folder_.
  running_ = Run(bin_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -w -t 30 -o \"-k " +
                 folder_ + " -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1") == 0;
  return running_;
}

bool PgCluster::Stop() {
  bool stopped = Run(bin_ + "/pg_ctl -D " + folder_ + "/data -m fast -w -t 30 stop >/dev/null 2>&1") == 0;
  // running_ stays true when pg_ctl fails, so the destructor tries to stop it again.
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
  // Inside double quotes sh still acts on ", \, $ and `, so each gets a backslash; the single
  // quotes of listen_addresses='' pass through unchanged.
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
  // With process id 4242 the third database is hof4242_3; createdb's result is not checked, so the
  // URI comes back even when it failed.
  std::string name = "hof" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  Run(bin_ + "/createdb -h " + folder_ + " -U postgres " + name + " >/dev/null 2>&1");
  return "postgresql:///" + name + "?host=" + folder_ + "&user=postgres";
}

std::string PgCluster::New_Password_Database(const std::string& password) {
  std::string name = "hofpw" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  std::string psql = bin_ + "/psql -q -h " + folder_ + " -U postgres -d postgres -c ";
  Run(psql + "\"CREATE ROLE " + kPasswordRole + " LOGIN\" >/dev/null 2>&1");  // fails once it is there
  Run(psql + "\"ALTER ROLE " + kPasswordRole + " PASSWORD '" + password + "'\" >/dev/null 2>&1");
  Run(bin_ + "/createdb -h " + folder_ + " -U postgres -O " + kPasswordRole + " " + name + " >/dev/null 2>&1");
  return "postgresql:///" + name + "?host=" + folder_ + "&user=" + kPasswordRole;
}

PgCluster& Cluster() {
  // A function-local static, made on the first call and destroyed at exit, which stops the server
  // and removes its folder.
  static PgCluster cluster;
  return cluster;
}

}  // namespace hofd_test
