/*
 * Turns brivale-hofd's argument list into an Options value. The first argument picks the command;
 * remove, backup and verify also take a positional second argument. The rest are read as
 * name/value pairs, and each is accepted only for the commands it applies to. Numbers are parsed
 * strictly within per-option ranges, listen addresses are split by Read_Listen, and ban values go
 * through Ban_From_Option. The first problem stops parsing and comes back as a one-line error in
 * ParsedOptions, next to whatever options were already filled; kUsage holds the usage text.
 */
#include "server/options.h"

#include <charconv>
#include <optional>

#include "server/moderation.h"

namespace hofd {
namespace {
// The whole text must be consumed and the value must fall inside [least, most]. So "12x", "", "
// 12" and "+5" are refused, and so is "70000" for a port range of 0..65535. A number too large for
// the type makes from_chars report an error, which also gives nullopt.
template <class Number>
std::optional<Number> Read_Number(const std::string& text, Number least, Number most) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

// "ADDR:PORT"; an IPv6 address in brackets.
bool Read_Listen(const std::string& text, Options& o) {
  // The last colon splits off the port, so an IPv6 host keeps its own colons: "[::1]:8080" gives
  // "[::1]" and 8080, and the brackets are then stripped to "::1". A colon at index 0 means an
  // empty host, as in ":8080", and is refused.
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  auto port = Read_Number<int>(text.substr(colon + 1), 0, 65535);
  if (!port) return false;
  std::string host = text.substr(0, colon);
  // Brackets are stripped only when something lies between them, so a host of "[]" is kept as it
  // is.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  o.host = host;
  o.port = *port;
  return true;
}
}  // namespace

const char* const kUsage =
    "Usage: brivale-hofd serve [--listen ADDR:PORT] [--db FILE|postgresql://...] [options]\n"
    "       brivale-hofd list [--state none|pending|verified|rejected] [--db ...]\n"
    "       brivale-hofd remove ID [--db ...]\n"
    "       brivale-hofd ban|unban --player ID | --name NAME | --address CIDR [--db ...]\n"
    "       brivale-hofd bans [--db ...]\n"
    "       brivale-hofd backup FILE [--db FILE]   (SQLite; PostgreSQL has pg_dump)\n"
    "       brivale-hofd verify ID [--db ...] [--game-data DIR] [--verify-cpu-seconds N] [--verify-memory-mb N]\n"
    "       brivale-hofd --help | --version\n"
    "\n"
    "The Brivale Internet Hall of Fame server.\n"
    "  --listen ADDR:PORT       where to listen (default 127.0.0.1:8080; port 0 takes a free one)\n"
    "  --db FILE                an SQLite file (default $XDG_STATE_HOME/brivale-hofd/hof.sqlite)\n"
    "  --db postgresql://...    a PostgreSQL database, shared by several servers\n"
    "  --db-password-file FILE  PostgreSQL: the password, the file's first line (else libpq's\n"
    "                           PGPASSWORD, PGPASSFILE or ~/.pgpass; never put it in the URI)\n"
    "  --uploads-per-minute N   uploads one address may make a minute (default 10)\n"
    "  --upload-burst N         uploads one address may make at once (default 5)\n"
    "  --workers N              requests served at the same time (default 8)\n"
    "  --connections-per-address N  open connections one address may have (default 16)\n"
    "  --request-timeout SEC    longest time a request may take to arrive (default 10)\n"
    "  --table-max-age SEC      how long the table may miss other servers' uploads (default 10)\n"
    "  --port-file FILE         write the port listened on to FILE once listening\n"
    "  --trust-proxy CIDR       a reverse proxy (e.g. 127.0.0.1/32, ::1/128) whose X-Forwarded-For\n"
    "                           names the client; may be given several times\n"
    "  --rate-limit-addresses N addresses the upload limit keeps track of (default 10000)\n"
    "  --verified-only          list only results whose replay was verified\n"
    "  --hold-top N             an unverified result is listed only below the first N places\n"
    "                           (0..15, default 0)\n"
    "Replays: each result's replay is re-run in a worker process with limits.\n"
    "  --game-data DIR          the folder with levels.dat, pieces1.dat and pieces2.dat that\n"
    "                           replays are re-run with (default: the one installed with the server)\n"
    "  --verify-queue N         replays waiting for their re-run at most (default 256)\n"
    "  --verify-workers N       re-runs at the same time (default: one per core)\n"
    "  --verify-cpu-seconds N   CPU time a re-run may take (default 60)\n"
    "  --verify-memory-mb N     memory a re-run may take (default 512)\n"
    "  verify ID                re-runs that row's kept replay now and prints its state\n"
    "Bans: a player's or a name's results are not listed; an address's uploads are\n"
    "not stored. Either way the upload is answered as accepted.\n"
    "list prints every row with its replay's state (none, pending, verified,\n"
    "rejected) and, for a rejected one, the reason; --state lists one state only.\n";

ParsedOptions Parse_Options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Records the reason and returns a copy of parsed, so every early return carries the error
  // together with the options set before the failure.
  auto fail = [&](std::string why) {
    parsed.error = std::move(why);
    return parsed;
  };
  if (args.empty()) return fail("no command; try brivale-hofd --help");
  const std::string& command = args[0];
  std::size_t i = 1;
  if (command == "--help" || command == "-h") {
    o.command = Command::Help;
  } else if (command == "--version") {
    o.command = Command::Version;
  } else if (command == "serve") {
    o.command = Command::Serve;
  } else if (command == "list") {
    o.command = Command::List;
  } else if (command == "remove") {
    o.command = Command::Remove;
    if (args.size() < 2) return fail("remove needs the id of a row (see brivale-hofd list)");
    // Row ids start at 1, so 0, negative numbers and non-digits are all refused here.
    auto id = Read_Number<std::int64_t>(args[1], 1, INT64_MAX);
    if (!id) return fail("remove: \"" + args[1] + "\" is not a row id");
    o.remove_id = *id;
    i = 2;
  } else if (command == "ban") {
    o.command = Command::Ban;
  } else if (command == "unban") {
    o.command = Command::Unban;
  } else if (command == "bans") {
    o.command = Command::Bans;
  } else if (command == "backup") {
    o.command = Command::Backup;
    // The copy's file must come right after backup. An argument starting with "--" is taken as a
    // missing file, so "backup --db x" fails instead of writing a file named "--db".
    if (args.size() < 2 || args[1].starts_with("--")) return fail("backup needs the file to write the copy to");
    o.backup_file = args[1];
    i = 2;
  } else if (command == "verify") {
    o.command = Command::Verify;
    if (args.size() < 2) return fail("verify needs the id of a row (see brivale-hofd list)");
    auto id = Read_Number<std::int64_t>(args[1], 1, INT64_MAX);
    if (!id) return fail("verify: \"" + args[1] + "\" is not a row id");
    o.verify_id = *id;
    i = 2;
  } else {
    return fail("unknown command \"" + command + "\"; try brivale-hofd --help");
  }
  // Help and version accept nothing after them, so "--help serve" is an error.
  if ((o.command == Command::Help || o.command == Command::Version) && args.size() > 1)
    return fail(command + " takes no arguments");
  // These flags decide which options each command accepts. An option given to a command it does
  // not apply to falls through to the final else and fails as unknown.
  bool serving = o.command == Command::Serve;
  bool banning = o.command == Command::Ban || o.command == Command::Unban;
  bool verifying = serving || o.command == Command::Verify;
  bool ban_named = false;
  // i is also advanced inside the loop, once for each value an option consumes.
  for (; i < args.size(); ++i) {
    const std::string& name = args[i];
    // The table's options without a value.
    if (serving && name == "--verified-only") {
      o.table.verified_only = true;
      continue;
    }
    // Any other option needs a following argument. A last argument without one fails here, and so
    // does --verified-only given to a command other than serve.
    if (i + 1 >= args.size()) return fail(name + ": unknown option or missing value");
    const std::string& value = args[++i];
    // Each ranged option calls this twice, once to test and once to take the value. A parse that
    // fails or falls out of range makes the test false, and the option then reaches the final
    // else, which reports "unknown option or bad value".
    auto number = [&](int least, int most) { return Read_Number<int>(value, least, most); };
    if (name == "--db") {
      o.db = value;
    } else if (name == "--db-password-file") {
      o.db_password_file = value;
    } else if (serving && name == "--listen") {
      if (!Read_Listen(value, o)) return fail("--listen wants ADDR:PORT, not \"" + value + "\"");
    } else if (serving && name == "--port-file") {
      o.port_file = value;
    } else if (serving && name == "--uploads-per-minute" && number(1, 1000000)) {
      o.uploads_per_minute = *number(1, 1000000);
    } else if (serving && name == "--upload-burst" && number(1, 1000000)) {
      o.upload_burst = *number(1, 1000000);
    } else if (serving && name == "--workers" && number(1, 256)) {
      o.limits.workers = *number(1, 256);
    } else if (serving && name == "--connections-per-address" && number(1, 100000)) {
      o.limits.per_address = std::size_t(*number(1, 100000));
    } else if (serving && name == "--request-timeout" && number(1, 3600)) {
      o.limits.request_deadline = std::chrono::seconds(*number(1, 3600));
    } else if (serving && name == "--table-max-age" && number(1, 86400)) {
      o.table_max_age_seconds = *number(1, 86400);
    } else if (serving && name == "--trust-proxy") {
      auto range = Parse_Cidr(value);
      if (!range) return fail("--trust-proxy wants an address range such as 127.0.0.1/32, not \"" + value + "\"");
      o.trusted_proxies.push_back(*range);
    } else if (serving && name == "--rate-limit-addresses" && number(1, 10000000)) {
      o.rate_limit_addresses = std::size_t(*number(1, 10000000));
    } else if (serving && name == "--hold-top" && number(0, hof::kResultsPerMode)) {
      o.table.hold_top = *number(0, hof::kResultsPerMode);
    } else if (o.command == Command::List && name == "--state") {
      // A state name that Replay_State_From_Text does not know gives nullopt, and the check below
      // turns that into the error.
      o.list_state = Replay_State_From_Text(value);
      if (!o.list_state) return fail("--state wants none, pending, verified or rejected, not \"" + value + "\"");
    } else if (verifying && name == "--game-data") {
      o.game_data = value;
    } else if (serving && name == "--verify-queue" && number(1, 1000000)) {
      o.verify_queue = std::size_t(*number(1, 1000000));
    } else if (serving && name == "--verify-workers" && number(1, 256)) {
      o.verify_workers = *number(1, 256);
    } else if (verifying && name == "--verify-cpu-seconds" && number(1, 3600)) {
      o.verify_cpu_seconds = *number(1, 3600);
    } else if (verifying && name == "--verify-memory-mb" && number(64, 65536)) {
      o.verify_memory_mb = *number(64, 65536);
    } else if (banning && (name == "--player" || name == "--name" || name == "--address")) {
      // A second ban option is refused, so "ban --player 1 --name Anna" fails rather than letting
      // the later option replace the first.
      if (ban_named) return fail(command + " takes one of --player, --name, --address");
      std::string why;
      // Ban_From_Option normalises the value, for example "4242BV" to "4242", and fills why with
      // its own message when the value is not valid.
      auto ban = Ban_From_Option(name, value, why);
      if (!ban) return fail(why);
      o.ban = *ban;
      ban_named = true;
    } else {
      return fail(name + " " + value + ": unknown option or bad value");
    }
  }
  // Ban and unban need a ban option; without this check Options::ban would keep its default.
  if (banning && !ban_named) return fail(command + " needs --player ID, --name NAME or --address CIDR");
  // On success error stays empty.
  return parsed;
}

}  // namespace hofd
