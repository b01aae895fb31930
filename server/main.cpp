// brivale-hofd: the Brivale Internet Hall of Fame server and its operator
// commands.
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <unistd.h>
#include <thread>

#include "common/conventions.h"
#include "common/default_results.h"
#include "common/text_encoding.h"
#include "server/access_log.h"
#include "server/moderation.h"
#include "server/db_password.h"
#include "server/options.h"
#include "server/service.h"
#include "server/store.h"
#include "server/timed_store.h"
#include "replay/data_digest.h"
#include "server/replay_check.h"
#include "server/verify_queue.h"

namespace {
using namespace hofd;

// Every server draws the same padding results, so that servers sharing a
// database serve the same table and a restart does not change it.
constexpr std::uint64_t kPaddingSeed = 1602;

// A reason in one column: a tab or a line break in it (none is written so)
// would break the columns.
std::string Column(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

int List(Store& store, const std::optional<ReplayState>& only) {
  std::printf("id\tplayer\tgame\tmode\tlevel\tdifficulty\tscore\treceived\tname\tstate\treason\n");
  for (const StoredResult& r : store.All()) {
    if (only && r.state != *only) continue;
    std::printf("%lld\t%lld\t%lld\t%d\t%d\t%d\t%lld\t%s\t%s\t%s\t%s\n", (long long)r.id, (long long)r.player,
                (long long)r.game, r.mode, r.level, r.difficulty, (long long)r.score, r.received.c_str(),
                Windows1252_To_Utf8(r.name).c_str(), Replay_State_Text(r.state), Column(r.reason).c_str());
  }
  return 0;
}

int Show_Bans(Store& store) {
  std::printf("kind\tvalue\tset\n");
  for (const Ban& b : store.Bans()) std::printf("%s\t%s\t%s\n", Ban_Kind_Text(b.kind), b.value.c_str(), b.created.c_str());
  return 0;
}

// Servers notice a ban or its lifting when they next build their table,
// within --table-max-age.
int Change_Ban(const Options& o, Store& store) {
  std::string what = Ban_Text(o.ban);
  if (o.command == Command::Ban) {
    std::printf(store.Add_Ban(o.ban) ? "banned %s\n" : "already banned: %s\n", what.c_str());
    return 0;
  }
  if (store.Remove_Ban(o.ban)) return std::printf("unbanned %s\n", what.c_str()), 0;
  std::fprintf(stderr, "brivale-hofd: no ban on %s\n", what.c_str());
  return 1;
}

// ---- The replays' verification: the worker and the level data it re-runs
// replays with (beside the server in a build tree, where the package puts
// them otherwise, or --game-data), and that data's digest.
struct Verification {
  WorkerSetup setup;
  std::uint64_t digest = 0;
};
std::optional<Verification> Verification_Setup(const Options& o) {
  std::error_code error;
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
  Verification v;
  v.setup.program = Default_Worker(folder, BRIVALE_HOFD_WORKER_RELATIVE);
  v.setup.data = o.game_data.empty() ? Default_Game_Data(folder, BRIVALE_HOFD_DATA_RELATIVE) : o.game_data;
  v.setup.cpu_seconds = o.verify_cpu_seconds;
  v.setup.memory_mb = o.verify_memory_mb;
  const std::optional<std::uint64_t> digest = Game_Data_Digest(v.setup.data);
  if (!digest) {
    std::fprintf(stderr, "brivale-hofd: the game data in %s (levels.dat, pieces1.dat, pieces2.dat) cannot be read; "
                 "give the folder with --game-data\n", v.setup.data.c_str());
    return std::nullopt;
  }
  if (access(v.setup.program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "brivale-hofd: the verifier %s cannot be run\n", v.setup.program.c_str());
    return std::nullopt;
  }
  v.digest = *digest;
  return v;
}

int Verify_Row(const Options& o, Store& store) {
  const std::optional<Verification> v = Verification_Setup(o);
  if (!v) return 1;
  const long long id = o.verify_id;
  const StoredVerdict done = Verify_Stored(store, v->setup, o.verify_id, false);
  if (done.found == StoredVerdict::Found::NoRow) return std::fprintf(stderr, "brivale-hofd: no row %lld\n", id), 1;
  if (done.found == StoredVerdict::Found::NoReplay)
    return std::fprintf(stderr, "brivale-hofd: row %lld has no kept replay\n", id), 1;
  if (done.verdict.outcome == Verdict::Outcome::Failed)
    return std::fprintf(stderr, "brivale-hofd: row %lld: %s\n", id, done.verdict.reason.c_str()), 1;
  if (!done.stored)
    return std::fprintf(stderr, "brivale-hofd: row %lld changed meanwhile; its state stays\n", id), 1;
  const std::string reason = done.verdict.reason.empty() ? "" : ": " + done.verdict.reason;
  std::printf("row %lld: %s%s\n", id, Replay_State_Text(done.verdict.state), reason.c_str());
  return 0;
}

int Serve(const Options& o, Store& store) {
  // The stop signals are taken by one thread with sigwait; every other thread
  // has them blocked.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const std::optional<Verification> verification_setup = Verification_Setup(o);
  if (!verification_setup) return 1;

  Randomize(kPaddingSeed);
  Metrics metrics;
  TimedStore timed_store(store, metrics);
  TableCache tables(timed_store, Draw_Default_Results(), std::chrono::seconds(o.table_max_age_seconds), {}, o.table);
  RateLimiter uploads(o.uploads_per_minute, o.upload_burst, o.rate_limit_addresses);
  const int verify_workers =
      o.verify_workers > 0 ? o.verify_workers : std::max(1, int(std::thread::hardware_concurrency()));
  VerifyQueue verification(timed_store, tables, metrics, verification_setup->setup, o.verify_queue, verify_workers);
  verification.Add(timed_store.Pending());  // what a stop left pending
  ConnectionLimits limits = o.limits;
  limits.long_bodies.push_back({"POST", std::string(hof::kReplayPath), hof::kMostReplayBody});
  HttpFront front(limits);
  // A trusted reverse proxy carries everybody's connections: the
  // per-address cap is not for it (the clients behind it are told apart by
  // their forwarded addresses, for the upload limit and the bans).
  if (!o.trusted_proxies.empty())
    front.Set_Uncapped([proxies = o.trusted_proxies](const std::string& peer) {
      const auto address = Parse_Ip(peer);
      return address && Any_Contains(proxies, *address);
    });
  front.Set_Refused([&metrics](int status) { metrics.Count_Request(status); });
  Install_Service(front, {timed_store, tables, uploads, o.trusted_proxies, metrics, verification,
                          verification_setup->digest});
  if (!front.Open(o.host, o.port)) {
    std::fprintf(stderr, "brivale-hofd: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  if (!o.port_file.empty()) {
    std::ofstream(o.port_file + ".part") << front.Port() << "\n";
    std::rename((o.port_file + ".part").c_str(), o.port_file.c_str());
  }
  Log_Event("listening on " + o.host + ":" + std::to_string(front.Port()));
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stop_signals, &signal);
    Log_Event(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
    front.Close();
  });
  bool finished = front.Serve();
  stopper.join();
  verification.Stop();
  if (!finished) {
    // A request still in a worker after the grace (a database that does not
    // answer): the stop is bounded, so it ends here without it.
    Log_Event("stopped, cutting off the requests still in progress");
    std::fflush(stderr);
    std::_Exit(0);
  }
  Log_Event("stopped");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = Parse_Options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brivale-hofd: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  if (o.command == Command::Help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.command == Command::Version) {
    std::printf("brivale-hofd %s\n", BRIVALE_VERSION);
    return 0;
  }
  // A password written into the URI is hidden from the process title at
  // once; it still passed through it, hence the warning.
  for (int i = 1; i < argc; ++i)
    if (Is_Postgres_Uri(argv[i]) && Hide_Uri_Password(argv[i]))
      Log_Event("warning: the --db URI holds a password, which others on this machine may have seen; "
                "use --db-password-file, PGPASSFILE or PGPASSWORD");
  try {
    std::string password = o.db_password_file.empty() ? std::string() : Read_Password_File(o.db_password_file);
    std::string db = o.db.empty() ? Default_Db_Path() : o.db;
    // A backup never makes the database it was asked to copy.
    if (o.command == Command::Backup && !Is_Postgres_Uri(db) && !std::filesystem::exists(db)) {
      std::fprintf(stderr, "brivale-hofd: backup: there is no database %s\n", db.c_str());
      return 1;
    }
    std::unique_ptr<Store> store = Open_Store(db, password);
    if (o.command == Command::List) return List(*store, o.list_state);
    if (o.command == Command::Bans) return Show_Bans(*store);
    if (o.command == Command::Ban || o.command == Command::Unban) return Change_Ban(o, *store);
    if (o.command == Command::Remove) {
      if (store->Remove(o.remove_id)) return std::printf("removed %lld\n", (long long)o.remove_id), 0;
      std::fprintf(stderr, "brivale-hofd: no row %lld\n", (long long)o.remove_id);
      return 1;
    }
    if (o.command == Command::Verify) return Verify_Row(o, *store);
    if (o.command == Command::Backup) {
      store->Backup(o.backup_file);
      return std::printf("backed up to %s\n", o.backup_file.c_str()), 0;
    }
    return Serve(o, *store);
  } catch (const StoreError& e) {
    std::fprintf(stderr, "brivale-hofd: %s\n", e.what());
    return 1;
  }
}
