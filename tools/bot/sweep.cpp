#include "sweep.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <type_traits>

namespace {
// One result as it travels from a worker to the parent: the bytes of the
// result as they lie in memory (both sides are the same program).
struct Record {
  std::uint32_t game;  // index into Sweep_Games
  BotGameResult result;
};
static_assert(std::is_trivially_copyable_v<Record>);

bool Write_All(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= std::size_t(n);
  }
  return true;
}

struct Worker {
  int number = 0;
  pid_t pid = -1;
  int fd = -1;  // the read end of its pipe; -1 once it closed
  std::vector<std::uint32_t> games;
  std::string pending;  // bytes of a record not yet complete
  int received = 0;
};

// The worker's life: its games in order, each result written as it comes.
[[noreturn]] void Work(const std::vector<BotGameSetup>& games, const std::vector<std::uint32_t>& mine,
                       const PlayFunction& play, int fd) {
  int status = 0;
  try {
    for (std::uint32_t g : mine) {
      Record rec{g, play(games[g])};
      if (!Write_All(fd, &rec, sizeof rec)) {
        status = 3;
        break;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "brivale-bot: a game failed: " << e.what() << "\n";
    status = 4;
  } catch (...) {
    status = 4;
  }
  std::cout.flush();
  std::cerr.flush();
  _exit(status);
}

std::string Describe_End(int status) {
  if (WIFSIGNALED(status)) {
    int sig = WTERMSIG(status);
    return "killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
  }
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  return "ended";
}

// Takes the complete records out of what the worker sent.
void Take_Records(Worker& w, std::vector<std::optional<BotGameResult>>& results, int& played) {
  std::size_t at = 0;
  while (w.pending.size() - at >= sizeof(Record)) {
    Record rec;
    std::memcpy(&rec, w.pending.data() + at, sizeof rec);
    at += sizeof rec;
    if (rec.game < results.size() && !results[rec.game]) {
      results[rec.game] = rec.result;
      ++w.received;
      ++played;
    }
  }
  w.pending.erase(0, at);
}

// Starts worker i over a pipe of its own. The child keeps none of the read
// ends of the workers started before it.
void Start_Worker(std::vector<Worker>& workers, std::size_t i, const std::vector<BotGameSetup>& games,
                  const PlayFunction& play, std::vector<std::string>& failures) {
  Worker& w = workers[i];
  w.number = int(i) + 1;
  int ends[2];
  pid_t pid = -1;
  if (pipe(ends) == 0) {
    pid = fork();
    if (pid == 0) {
      close(ends[0]);
      for (std::size_t j = 0; j < i; ++j)
        if (workers[j].fd >= 0) close(workers[j].fd);
      Work(games, w.games, play, ends[1]);
    }
    int saved = errno;
    close(ends[1]);
    if (pid < 0) close(ends[0]);
    errno = saved;
  }
  if (pid < 0) {
    failures.push_back("worker " + std::to_string(w.number) + " could not start (" + strerror(errno) + "): " +
                       std::to_string(w.games.size()) + " games lost");
    return;
  }
  w.pid = pid;
  w.fd = ends[0];
}

// After its end of file: the worker's exit, and a line when it did not
// finish its games.
void End_Worker(Worker& w, std::vector<std::string>& failures) {
  close(w.fd);
  w.fd = -1;
  int status = 0;
  while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
  }
  int missing = int(w.games.size()) - w.received;
  bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (missing > 0 || !clean)
    failures.push_back("worker " + std::to_string(w.number) + " (pid " + std::to_string(w.pid) + ") " +
                       Describe_End(status) + ": " + std::to_string(missing) +
                       (missing == 1 ? " game lost" : " games lost"));
}

// Reads what the worker has sent; ends it at its end of file.
void Read_Worker(Worker& w, std::vector<std::optional<BotGameResult>>& results, SweepResult& result) {
  char buffer[4096];
  ssize_t n = read(w.fd, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return;
  if (n > 0) {
    w.pending.append(buffer, std::size_t(n));
    Take_Records(w, results, result.games_played);
    return;
  }
  End_Worker(w, result.worker_failures);
}

std::vector<SweepGroup> Gather(const SweepPlan& plan, const std::vector<BotGameSetup>& games,
                               const std::vector<std::optional<BotGameResult>>& results) {
  std::vector<SweepGroup> groups;
  for (std::size_t first = 0; first < games.size(); first += std::size_t(plan.seeds)) {
    SweepGroup g;
    g.level = games[first].level;
    g.difficulty = games[first].difficulty;
    g.mode = games[first].mode;
    for (std::size_t i = first; i < first + std::size_t(plan.seeds); ++i) {
      if (!results[i]) {
        ++g.lost;
        continue;
      }
      const BotGameResult& r = *results[i];
      ++g.games;
      g.won += r.won && !r.frame_cap_hit;
      g.pieces_laid += r.pieces_laid;
      g.cauldron_drops += r.cauldron_drops;
      g.seconds += r.seconds_used;
      g.score += double(r.score);
      g.last_level += r.last_level;
      g.levels_played += r.levels_played;
    }
    if (g.games > 0) {
      g.pieces_laid /= g.games;
      g.cauldron_drops /= g.games;
      g.seconds /= g.games;
      g.score /= g.games;
      g.last_level /= g.games;
      g.levels_played /= g.games;
    }
    groups.push_back(g);
  }
  return groups;
}
}  // namespace

std::vector<BotGameSetup> Sweep_Games(const SweepPlan& plan) {
  std::vector<BotGameSetup> games;
  for (int level : plan.levels)
    for (int difficulty : plan.difficulties)
      for (int mode : plan.modes)
        for (int s = 0; s < plan.seeds; ++s)
          games.push_back({level, difficulty, mode, plan.first_seed + std::uint64_t(s)});
  return games;
}

SweepResult Run_Sweep(const SweepPlan& plan, const PlayFunction& play, const SweepProgress& progress) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  const std::vector<BotGameSetup> games = Sweep_Games(plan);
  SweepResult result;
  result.seeds = plan.seeds;
  result.first_seed = plan.first_seed;
  result.games_total = int(games.size());
  std::vector<std::optional<BotGameResult>> results(games.size());

  // Interleaved shares: neighbouring games (same level, other seeds) go to
  // different workers, so a slow level does not fall on one of them.
  const int jobs = std::max(1, std::min<int>(plan.jobs, int(games.size())));
  std::vector<Worker> workers(games.empty() ? 0 : std::size_t(jobs));
  for (std::size_t g = 0; g < games.size(); ++g) workers[g % workers.size()].games.push_back(std::uint32_t(g));

  // What the parent has buffered must not be written a second time by a child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  for (std::size_t i = 0; i < workers.size(); ++i) Start_Worker(workers, i, games, play, result.worker_failures);

  // Results are read as they come; a worker's end of file is its end.
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : workers)
      if (w.fd >= 0) {
        fds.push_back({w.fd, POLLIN, 0});
        owners.push_back(&w);
      }
    if (fds.empty()) break;
    if (poll(fds.data(), fds.size(), 250) < 0 && errno != EINTR) {
      // Cannot wait for them any longer: the rest of their games are lost.
      for (Worker* w : owners) {
        kill(w->pid, SIGKILL);
        End_Worker(*w, result.worker_failures);
      }
      break;
    }
    for (std::size_t k = 0; k < fds.size(); ++k)
      if (fds[k].revents) Read_Worker(*owners[k], results, result);
    if (progress) progress(result.games_played, result.games_total, elapsed());
  }
  result.groups = Gather(plan, games, results);
  for (const std::optional<BotGameResult>& r : results) result.replays_lost += r && r->replay_lost;
  result.wall_seconds = elapsed();
  return result;
}

const SweepGroup* Find_Group(const SweepResult& result, int level, int difficulty, int mode) {
  for (const SweepGroup& g : result.groups)
    if (g.level == level && g.difficulty == difficulty && g.mode == mode) return &g;
  return nullptr;
}

namespace {
std::vector<int> Distinct(const SweepResult& result, int SweepGroup::*field) {
  std::vector<int> values;
  for (const SweepGroup& g : result.groups) values.push_back(g.*field);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}
}  // namespace

std::vector<int> Swept_Levels(const SweepResult& result) { return Distinct(result, &SweepGroup::level); }
std::vector<int> Swept_Difficulties(const SweepResult& result) { return Distinct(result, &SweepGroup::difficulty); }
std::vector<int> Swept_Modes(const SweepResult& result) { return Distinct(result, &SweepGroup::mode); }

namespace {
template <std::size_t N>
const char* Pick(const char* const (&words)[N], int i) {
  return i >= 0 && i < int(N) ? words[i] : "?";
}
const char* const kDifficultyNames[] = {"Easy", "Normal", "Hard"};
const char* const kModeNames[] = {"Adventure", "Arcade"};
}  // namespace

const char* Difficulty_Name(int difficulty) { return Pick(kDifficultyNames, difficulty); }
const char* Mode_Name(int mode) { return Pick(kModeNames, mode); }
