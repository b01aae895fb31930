// The command line of brivale-hofd.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/client_address.h"
#include "server/http_front.h"
#include "server/store.h"
#include "server/table_build.h"

namespace hofd {

enum class Command { Serve, List, Remove, Ban, Unban, Bans, Backup, Verify, Help, Version };

struct Options {
  Command command = Command::Help;
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string db;  // empty: Default_Db_Path()
  std::string db_password_file;  // PostgreSQL: the password's file
  std::string port_file;  // serve: the bound port is written there
  std::int64_t remove_id = 0;
  std::string backup_file;  // backup: where the copy goes
  double uploads_per_minute = 10, upload_burst = 5;
  int table_max_age_seconds = 10;
  ConnectionLimits limits;
  // serve: peers whose X-Forwarded-For names the client (--trust-proxy).
  std::vector<Cidr> trusted_proxies;
  std::size_t rate_limit_addresses = 10000;  // addresses the upload limit remembers
  Ban ban;  // ban, unban: which
  // serve: which rows the table, the page and hof.json list
  // (--verified-only, --hold-top N).
  TableOptions table;
  // list: only the rows in this state (--state STATE).
  std::optional<ReplayState> list_state;
  // The replays' verification (serve, verify).
  std::string game_data;  // empty: the folder installed with the server
  std::size_t verify_queue = 256;
  int verify_workers = 0;  // 0: one per core
  int verify_cpu_seconds = 60;
  int verify_memory_mb = 512;
  std::int64_t verify_id = 0;  // verify: the row
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line, when the command line is not usable
};
ParsedOptions Parse_Options(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace hofd
