// The bot's sweep around a fake game: the command line, the worker
// processes, the CSV, the Markdown table and the plot.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "bot_run.h"
#include "support/bmp_fixture.h"
#include "sweep.h"
#include "sweep_csv.h"
#include "sweep_options.h"
#include "sweep_plot.h"
#include "sweep_progress.h"
#include "sweep_report.h"

namespace {
// Both ends are included, so Range(1, 36) gives the 36 levels 1..36, and a first above last gives
// an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// A game whose outcome follows from its setup alone.
BotGameResult Fake_Game(const BotGameSetup& s) {
  BotGameResult r;
  // Easy always wins, while Normal and Hard win only on even seeds; over seeds 10..13 that is two
  // wins, and over seeds 1..3 one.
  r.won = s.difficulty == 0 || s.seed % 2 == 0;
  // For example, level 7 seed 11 lays 81 pieces, so seeds 10..13 on level 7 average 70 + 11.5.
  r.pieces_laid = s.level * 10 + int(s.seed);
  // Hard (2) in Arcade (1) gives 3 drops on every seed.
  r.cauldron_drops = s.difficulty + s.mode;
  // Level 7 takes 7.5 seconds, which is 300 frames at 40 per second.
  r.seconds_used = s.level + 0.5;
  r.frames = int(r.seconds_used * 40);
  // Seeds 10..13 average a score of 1150, and seeds 1..3 average 200.
  r.score = long(s.seed) * 100;
  return r;
}

// Sets only the key, the game count, the wins and the mean pieces; the report tests set drops,
// seconds, score or lost themselves when they need them.
SweepGroup Group(int level, int difficulty, int mode, int games, int won, double pieces) {
  SweepGroup g;
  g.level = level;
  g.difficulty = difficulty;
  g.mode = mode;
  g.games = games;
  g.won = won;
  g.pieces_laid = pieces;
  return g;
}
}  // namespace

// ---- The command line

TEST(BotOptions, GoodCommandLines) {
  // Each case lists the arguments and the plan they must give when the default number of jobs
  // passed in is 3.
  struct Case {
    std::vector<std::string> args;
    std::vector<int> levels, difficulties, modes;
    int seeds, jobs;
    std::uint64_t first_seed;
  };
  // The empty line keeps every default, and jobs comes from the passed-in 3. A later --levels
  // replaces an earlier one, so "9,1-2,2" leaves no trace. Difficulties come back in their own
  // order (easy 0, normal 1, hard 2) whatever order they are written in.
  const Case cases[] = {
      {{}, Range(1, 36), {0, 1, 2}, {0, 1}, 20, 3, 1},
      {{"--levels", "3"}, {3}, {0, 1, 2}, {0, 1}, 20, 3, 1},
      {{"--levels", "1,4,7-9"}, {1, 4, 7, 8, 9}, {0, 1, 2}, {0, 1}, 20, 3, 1},
      {{"--levels", "9,1-2,2", "--levels", "36"}, {36}, {0, 1, 2}, {0, 1}, 20, 3, 1},
      {{"--levels", "1-36", "--difficulty", "hard,easy", "--mode", "arcade"}, Range(1, 36), {0, 2}, {1}, 20, 3, 1},
      {{"--difficulty", "normal", "--mode", "adventure,arcade"}, Range(1, 36), {1}, {0, 1}, 20, 3, 1},
      {{"--seeds", "5", "--first-seed", "100", "--jobs", "2"}, Range(1, 36), {0, 1, 2}, {0, 1}, 5, 2, 100},
  };
  for (const Case& c : cases) {
    std::string error;
    // An empty optional means the line was refused, with the reason left in error.
    std::optional<SweepOptions> o = Read_Sweep_Options(c.args, 3, error);
    ASSERT_TRUE(o) << ::testing::PrintToString(c.args) << ": " << error;
    EXPECT_EQ(o->plan.levels, c.levels) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o->plan.difficulties, c.difficulties) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o->plan.modes, c.modes) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o->plan.seeds, c.seeds) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o->plan.jobs, c.jobs) << ::testing::PrintToString(c.args);
    EXPECT_EQ(o->plan.first_seed, c.first_seed) << ::testing::PrintToString(c.args);
    EXPECT_FALSE(o->quiet);
    EXPECT_FALSE(o->help);
  }
  std::string error;
  // --help does not stop the parsing: every option after it is still read and stored.
  std::optional<SweepOptions> o = Read_Sweep_Options(
      {"--quiet", "--csv", "a.csv", "--plot", "p.png", "--markdown", "m.md", "--data", "/d", "--help"}, 2, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->quiet);
  EXPECT_TRUE(o->help);
  EXPECT_EQ(std::tie(o->csv, o->plot, o->markdown, o->data),
            std::tie("a.csv", "p.png", "m.md", "/d"));
  // Without --record the record path stays empty and no whole games are asked for.
  EXPECT_EQ(o->record, "");
  EXPECT_FALSE(o->whole_games);

  // Whole games start at level 1.
  o = Read_Sweep_Options({"--game", "--record", "replays", "--difficulty", "hard"}, 2, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->whole_games);
  EXPECT_EQ(o->record, "replays");
  // Unlike the default of all 36 levels, --game pins the levels to level 1 alone.
  EXPECT_EQ(o->plan.levels, std::vector<int>{1});
  EXPECT_EQ(o->plan.difficulties, std::vector<int>{2});
}

TEST(BotOptions, BadCommandLinesSayWhyInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // "-3" is read as a number and so reported as out of range, while "3-" and "2.5" are not numbers
  // at all. --game clashes with --levels, --csv and --markdown whichever comes first.
  const Case cases[] = {
      {{"--levels", "0"}, "outside the levels 1..36"},
      {{"--levels", "37"}, "outside the levels 1..36"},
      {{"--levels", "30-37"}, "outside the levels 1..36"},
      {{"--levels", "9-7"}, "runs backwards"},
      {{"--levels", "one"}, "\"one\" is not a level"},
      {{"--levels", "1,,2"}, "\"\" is not a level"},
      {{"--levels", "-3"}, "outside the levels 1..36"},
      {{"--levels", "3-"}, "\"3-\" is not a level"},
      {{"--levels", "2.5"}, "\"2.5\" is not a level"},
      {{"--levels"}, "--levels needs a value"},
      {{"--difficulty", "medium"}, "\"medium\" is not easy, normal or hard"},
      {{"--difficulty", "easy,"}, "\"\" is not easy, normal or hard"},
      {{"--mode", "story"}, "\"story\" is not adventure or arcade"},
      {{"--seeds", "0"}, "--seeds: \"0\" is not a whole number 1.."},
      {{"--seeds", "ten"}, "--seeds: \"ten\""},
      {{"--jobs", "0"}, "--jobs: \"0\""},
      {{"--jobs", "-2"}, "--jobs: \"-2\""},
      {{"--first-seed", "-1"}, "--first-seed: \"-1\""},
      {{"--csv"}, "--csv needs a value"},
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--record"}, "--record needs a value"},
      {{"--game", "--levels", "3"}, "--game plays whole games from level 1: --levels does not go with it"},
      {{"--csv", "a.csv", "--game"}, "--game plays whole games from level 1: --csv does not go with it"},
      {{"--game", "--markdown", "m.md"}, "--markdown does not go with it"},
      {{"12"}, "unknown option \"12\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // Each case must be refused, and its message must hold the expected phrase on a single line.
    EXPECT_FALSE(Read_Sweep_Options(c.args, 2, error)) << ::testing::PrintToString(c.args);
    EXPECT_NE(error.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << " said: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// ---- What brivale-bot does, with a fake game

namespace {
// Holds the exit status and everything written to each stream by one run.
struct BotRun {
  int status;
  std::string out, err;
};

BotRun Bot(const std::vector<std::string>& args, const BotGames& games) {
  std::ostringstream out, err;
  // The streams are string streams, so each run's output can be checked whole afterwards.
  int status = Run_Bot(args, games, out, err, false);
  return {status, out.str(), err.str()};
}

// A loader that accepts any folder and leaves the error text untouched.
bool Load_Fine(const std::string&, std::string&) { return true; }
}  // namespace

TEST(BotRun, ExitStatusAndMessages) {
  const BotGames fake{Load_Fine, Fake_Game};
  // A bad command line gives status 2, one line on err prefixed with the program name, and nothing
  // on out.
  BotRun bad = Bot({"--levels", "40"}, fake);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "brivale-bot: --levels: \"40\" is outside the levels 1..36\n");
  EXPECT_EQ(bad.out, "");

  // Help exits with 0 and sends its usage text to out, not err.
  BotRun help = Bot({"--help"}, fake);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--levels"), std::string::npos);
  EXPECT_EQ(help.err, "");

  // The data folder comes from --data; the loader's message is passed on.
  std::string asked;
  // This loader remembers the folder it was given and then fails, so the test can see both the
  // path passed in and how its message is relayed with status 2.
  const BotGames missing{[&](const std::string& folder, std::string& error) {
                           asked = folder;
                           error = folder + "/levels.dat is missing";
                           return false;
                         },
                         Fake_Game};
  BotRun no_data = Bot({"--data", "/nowhere", "--levels", "1"}, missing);
  EXPECT_EQ(no_data.status, 2);
  EXPECT_EQ(asked, "/nowhere");
  EXPECT_EQ(no_data.err, "brivale-bot: /nowhere/levels.dat is missing\n");
}

TEST(BotRun, WritesTheFilesAskedForAndASummary) {
  TempFolder folder;
  const BotGames fake{Load_Fine, Fake_Game};
  // Two levels, three seeds, three difficulties and two modes make 36 games, which the last
  // progress line counts.
  BotRun run = Bot({"--levels", "1-2", "--seeds", "3", "--jobs", "2", "--csv", folder / "sweep.csv", "--plot",
                    folder / "curve.png", "--markdown", folder / "levels.md"},
                   fake);
  EXPECT_EQ(run.status, 0) << run.err;
  // Not a terminal: plain progress lines, the last at 100 %.
  EXPECT_NE(run.err.find("sweep: 100 % (36/36 games)"), std::string::npos) << run.err;

  std::ifstream csv(folder / "sweep.csv");
  std::string line;
  int rows = 0;
  while (std::getline(csv, line)) ++rows;
  // One header line, then one row per level, difficulty and mode (2 × 3 × 2 = 12); the seeds are
  // pooled into their row, not given rows of their own.
  EXPECT_EQ(rows, 1 + 2 * 3 * 2);
  std::ifstream md_file(folder / "levels.md");
  std::string md((std::istreambuf_iterator<char>(md_file)), {});
  // The Markdown names the plot by its file name alone, not by its full path.
  EXPECT_NE(md.find("](curve.png)"), std::string::npos) << md;
  // More than a kilobyte shows a real picture was drawn, not just an empty file.
  EXPECT_TRUE(std::filesystem::file_size(folder / "curve.png") > 1000);
  // Summary: Easy wins everything, Normal and Hard the even seeds (one in three).
  EXPECT_NE(run.out.find("Easy        Adventure       6      6   100.0 %"), std::string::npos) << run.out;
  // Each difficulty and mode covers 2 levels × 3 seeds = 6 games; only seed 2 is even, so Hard
  // wins 2, which is 33.3 %.
  EXPECT_NE(run.out.find("Hard        Arcade          6      2    33.3 %"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("36 of 36 games played (3 seeds each)"), std::string::npos) << run.out;

  // The folder does not exist, so the CSV cannot be opened. That gives status 1, which stays apart
  // from the 2 used for a bad command line.
  BotRun unwritable = Bot({"--levels", "1", "--seeds", "1", "--quiet", "--csv", folder / "no/such/folder.csv"}, fake);
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("the CSV cannot be written"), std::string::npos);
  EXPECT_EQ(unwritable.err.find("sweep:"), std::string::npos) << "--quiet shows no progress";
}

namespace {
// The last game a process played, and its replay as the fake records it:
// which game, whether it was recorded, and the process that played it.
BotGameSetup Last_Played;
// Records the setup so that Fake_Replay_Bytes, called later in the same process, can describe the
// game. Each worker is its own process, so each holds its own Last_Played.
BotGameResult Fake_Recorded_Game(const BotGameSetup& s) {
  Last_Played = s;
  return Fake_Game(s);
}
BotGameResult Fake_Whole_Game(const BotGameSetup& s) {
  BotGameResult r = Fake_Recorded_Game(s);
  // Seeds 1..3 end on levels 11..13, which averages 12.0 in the summary.
  r.last_level = 10 + int(s.seed);
  r.levels_played = 12;
  return r;
}
// "level L difficulty mode seed S recorded by PID" is nine words, and "not recorded" would make
// ten, so the word count alone shows the record flag was set.
std::vector<std::uint8_t> Fake_Replay_Bytes() {
  const BotGameSetup& s = Last_Played;
  const std::string text = "level " + std::to_string(s.level) + " " + Difficulty_Word(s.difficulty) + " " +
                           Mode_Word(s.mode) + " seed " + std::to_string(s.seed) +
                           (s.record ? " recorded" : " not recorded") + " by " + std::to_string(getpid());
  return {text.begin(), text.end()};
}

// A missing file reads as an empty string, which the word count check then catches.
std::string File_Text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Splits on any run of whitespace.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), {}};
}
}  // namespace

TEST(BotRun, EachGamesReplayIsWrittenByTheWorkerThatPlayedIt) {
  TempFolder folder;
  const BotGames fake{Load_Fine, Fake_Recorded_Game, Fake_Whole_Game, Fake_Replay_Bytes};
  const std::string replays = folder / "replays";
  // 2 levels × Hard × 2 modes × 2 seeds = 8 replays, which the summary line reports.
  BotRun run = Bot({"--levels", "2,11", "--difficulty", "hard", "--seeds", "2", "--jobs", "2", "--quiet", "--record",
                    replays},
                   fake);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("replays written to " + replays + ": 8\n"), std::string::npos) << run.out;
  std::set<std::string> writers;
  for (const char* level : {"02", "11"})
    for (const char* mode : {"adventure", "arcade"})
      for (int seed = 1; seed <= 2; ++seed) {
        // Level numbers are padded to two digits in replay file names, as "level02".
        const std::string name = std::string("level") + level + "-hard-" + mode + "-seed" + std::to_string(seed);
        const std::vector<std::string> words = Words(File_Text(replays + "/" + name + ".brivale-replay"));
        ASSERT_EQ(words.size(), 9u) << name;
        EXPECT_EQ(std::stoi(words[1]), std::stoi(level)) << name;
        EXPECT_EQ(words[2] + words[3] + words[5] + words[6], std::string("hard") + mode + std::to_string(seed) +
                                                                 "recorded")
            << name;
        // The last word is the writer's pid; it must not be the test's own pid, so the replay was
        // written inside a worker.
        EXPECT_NE(words[8], std::to_string(getpid())) << name << " was written by the sweep's own process";
        writers.insert(words[8]);
      }
  // Two distinct pids show that both workers wrote replays.
  EXPECT_EQ(writers.size(), 2u) << "both workers wrote their own games' replays";

  // Whole games: one replay per difficulty, mode and seed, each from level 1.
  const std::string games = folder / "games";
  // Whole games are named by difficulty, mode and seed alone, with no level, since each starts at
  // level 1.
  run = Bot({"--game", "--difficulty", "easy", "--mode", "arcade", "--seeds", "3", "--jobs", "2", "--quiet",
             "--record", games},
            fake);
  EXPECT_EQ(run.status, 0) << run.err;
  for (int seed = 1; seed <= 3; ++seed) {
    const std::string text = File_Text(games + "/game-easy-arcade-seed" + std::to_string(seed) + ".brivale-replay");
    EXPECT_EQ(text.rfind("level 1 easy arcade seed " + std::to_string(seed) + " recorded by ", 0), 0u) << text;
  }
  // Completed (Easy games are won), ended on level 10 + seed, levels played, mean score.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> all;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }();
  ASSERT_GE(lines.size(), 2u) << run.out;
  EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"Easy", "Arcade", "3", "3", "12.0", "12.0", "200"}))
      << run.out;

  // Replays that cannot be written: the sweep still ends, with status 1.
  const BotGames no_replay{Load_Fine, Fake_Recorded_Game, Fake_Whole_Game, [] { return std::vector<std::uint8_t>{}; }};
  run = Bot({"--levels", "1", "--difficulty", "easy", "--mode", "adventure", "--seeds", "2", "--quiet", "--record",
             folder / "none"},
            no_replay);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "brivale-bot: 2 replays could not be written to " + folder / "none" + "\n");
  // A plain file sits where the replay folder should go, so the folder cannot be made.
  std::ofstream(folder / "in-the-way") << "a file";
  run = Bot({"--levels", "1", "--seeds", "1", "--quiet", "--record", folder / "in-the-way"}, fake);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "brivale-bot: the replay folder " + folder / "in-the-way" + " cannot be made\n");
}

// ---- The sweep over worker processes

TEST(BotSweep, EveryGamePlayedOnceInTheWorkersAndGathered) {
  TempFolder folder;
  const std::string log = folder / "games.log";
  // Each game notes itself and the process that played it (O_APPEND: the
  // two workers' lines never mix).
  PlayFunction noted = [&](const BotGameSetup& s) {
    // The file is reopened for each game, so no descriptor is shared between the two worker
    // processes.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::string line = std::to_string(s.level) + " " + std::to_string(s.difficulty) + " " +
                       std::to_string(s.mode) + " " + std::to_string(s.seed) + " " + std::to_string(getpid()) + "\n";
    EXPECT_EQ(write(fd, line.data(), line.size()), ssize_t(line.size()));
    close(fd);
    return Fake_Game(s);
  };
  // The fields run levels, difficulties, modes, seeds per group, first seed and jobs: 3 × 2 × 2 ×
  // 4 = 48 games on seeds 10..13 over 2 workers.
  SweepPlan plan{{2, 5, 7}, {0, 2}, {0, 1}, 4, 10, 2};
  std::vector<int> progress;
  // The callback gets the games done, the total and a time; every call must see the full total of
  // 48.
  SweepResult r = Run_Sweep(plan, noted, [&](int done, int total, double) {
    EXPECT_EQ(total, 48);
    progress.push_back(done);
  });

  std::map<std::tuple<int, int, int, int>, int> played;
  std::set<int> pids;
  std::ifstream in(log);
  int level, difficulty, mode, seed, pid;
  while (in >> level >> difficulty >> mode >> seed >> pid) {
    ++played[{level, difficulty, mode, seed}];
    pids.insert(pid);
  }
  EXPECT_EQ(played.size(), 48u);
  for (auto [game, times] : played) EXPECT_EQ(times, 1);
  // The map sorts by tuple, so its first and last keys show the seed range 10..13 at both ends of
  // the plan.
  EXPECT_EQ(played.begin()->first, std::make_tuple(2, 0, 0, 10));
  EXPECT_EQ(played.rbegin()->first, std::make_tuple(7, 2, 1, 13));
  EXPECT_EQ(pids.size(), 2u);
  // The test's own process plays no game.
  EXPECT_FALSE(pids.count(getpid()));

  EXPECT_EQ(r.first_seed, 10u);
  EXPECT_EQ(r.games_total, 48);
  EXPECT_EQ(r.games_played, 48);
  EXPECT_TRUE(r.worker_failures.empty());
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 48);

  // Groups run by level, then difficulty, then mode; index 5 is level 5 Easy Arcade, after the
  // four groups of level 2 and level 5 Easy Adventure.
  ASSERT_EQ(r.groups.size(), 12u);
  const SweepGroup& g = r.groups[11];  // level 7, Hard, Arcade: seeds 10..13
  EXPECT_EQ(std::tie(g.level, g.difficulty, g.mode), std::make_tuple(7, 2, 1));
  EXPECT_EQ(g.games, 4);
  // Seeds 10 and 12 are even, so 2 of 4 are won, a rate of 0.5.
  EXPECT_EQ(g.won, 2);
  EXPECT_EQ(g.lost, 0);
  EXPECT_DOUBLE_EQ(g.Win_Rate(), 0.5);
  EXPECT_DOUBLE_EQ(g.pieces_laid, 70 + 11.5);
  EXPECT_DOUBLE_EQ(g.cauldron_drops, 3);
  EXPECT_DOUBLE_EQ(g.seconds, 7.5);
  EXPECT_DOUBLE_EQ(g.score, 1150);
  EXPECT_EQ(r.groups[0].won, 4);  // Easy wins every seed
  EXPECT_EQ(std::tie(r.groups[5].level, r.groups[5].difficulty, r.groups[5].mode), std::make_tuple(5, 0, 1));
}

TEST(BotSweep, AFailedWorkersUnfinishedGamesAreCountedLost) {
  struct Case {
    const char* what;
    PlayFunction play;
    const char* says;
  };
  const Case cases[] = {
      {"killed",
       [](const BotGameSetup& s) {
         // SIGKILL cannot be caught, so the worker dies mid-game without reporting back.
         if (s.level == 3 && s.seed == 2) std::raise(SIGKILL);
         return Fake_Game(s);
       },
       "killed by signal 9"},
      {"threw",
       [](const BotGameSetup& s) {
         if (s.level == 3 && s.seed == 2) throw std::runtime_error("no piece fits");
         return Fake_Game(s);
       },
       "ended with status"},
  };
  for (const Case& c : cases) {
    // Levels 1, 3 and 4, Normal, Adventure, seeds 1..4 and two workers: 12 games in
    // level-then-seed order.
    SweepPlan plan{{1, 3, 4}, {1}, {0}, 4, 1, 2};
    SweepResult r = Run_Sweep(plan, c.play);
    ASSERT_EQ(r.worker_failures.size(), 1u) << c.what;
    const int lost = r.games_total - r.games_played;
    // Worker 1 plays the games 0, 2, 4... of the list, worker 2 the games 1, 3,
    // 5...; level 3 seed 2 is game 5, so worker 2 loses it and 7, 9 and 11 after it.
    EXPECT_EQ(lost, 4) << c.what;
    EXPECT_NE(r.worker_failures[0].find(c.says), std::string::npos) << r.worker_failures[0];
    EXPECT_NE(r.worker_failures[0].find("worker 2"), std::string::npos) << r.worker_failures[0];
    EXPECT_NE(r.worker_failures[0].find(": 4 games lost"), std::string::npos) << r.worker_failures[0];
    ASSERT_EQ(r.groups.size(), 3u);
    EXPECT_EQ(r.groups[0].lost, 0);
    // Worker 2's lost games 5 and 7 are level 3 seeds 2 and 4; games 9 and 11 are level 4 seeds 2
    // and 4.
    EXPECT_EQ(r.groups[1].lost, 2);
    EXPECT_EQ(r.groups[2].lost, 2);
    // The means are over the games that came back: level 3's seeds 1 and 3.
    EXPECT_EQ(r.groups[1].games, 2);
    // Level 3 seeds 1 and 3 lay 31 and 33 pieces, a mean of 32.
    EXPECT_DOUBLE_EQ(r.groups[1].pieces_laid, 32);
    // Normal loses odd seeds, and only odd seeds came back.
    EXPECT_EQ(r.groups[1].won, 0);
  }
}

TEST(BotSweep, MoreWorkersThanGames) {
  // Eight workers share two games: level 36, Hard, Arcade, seeds 7 and 8.
  SweepResult r = Run_Sweep({{36}, {2}, {1}, 2, 7, 8}, Fake_Game);
  EXPECT_EQ(r.games_played, 2);
  EXPECT_TRUE(r.worker_failures.empty());
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0].won, 1);  // seed 8 of 7..8
}

// ---- Progress

TEST(BotProgress, BarAndPlainLines) {
  // 350 of 1000 fills 7 of 20 cells. 42 s for 350 games leaves 42 × 650 / 350 = 78 s, shown as
  // 1:18.
  EXPECT_EQ(Progress_Bar(350, 1000, 42, 20), "[#######.............]  350/1000   35 %  0:42 elapsed  about 1:18 left");
  // With nothing done there is no rate, so no time left is estimated.
  EXPECT_EQ(Progress_Bar(0, 10, 3, 4), "[....]  0/10    0 %  0:03 elapsed  time left unknown");
  // 3723.4 s is 1 h 2 min 3 s, and the fraction is dropped.
  EXPECT_EQ(Clock_Text(3723.4), "1:02:03");

  std::ostringstream plain;
  // With false the display writes plain "sweep:" lines, as checked below, rather than a bar.
  ProgressDisplay display(plain, false);
  for (int done = 0; done <= 200; ++done) display.Update(done, 200, done * 0.5);
  display.Finish();
  std::vector<std::string> lines;
  std::istringstream in(plain.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // 201 updates give one line per tenth of the way, from 20/200 to 200/200; done = 0 and Finish
  // print nothing more here.
  ASSERT_EQ(lines.size(), 10u) << plain.str();
  // 20 games at half a second each is 10 s; 180 games remain at that rate, so about 90 s, shown as
  // 1:30.
  EXPECT_EQ(lines[0], "sweep: 10 % (20/200 games), 0:10 elapsed, about 1:30 left");
  EXPECT_EQ(lines[9], "sweep: 100 % (200/200 games), 1:40 elapsed, about 0:00 left");
}

// ---- CSV and Markdown

TEST(BotReport, CsvRows) {
  SweepResult r;
  r.groups = {Group(1, 0, 0, 20, 17, 41.25), Group(12, 2, 1, 4, 1, 80)};
  r.groups[0].cauldron_drops = 2.5;
  r.groups[0].seconds = 301.126;
  r.groups[0].score = 12345.67;
  // The win rate gets three decimals (17/20 = 0.850) and pieces, drops and seconds two (301.126
  // becomes 301.13). The score gets one decimal, and fields left unset print as zero.
  EXPECT_EQ(Sweep_Csv(r),
            "level,difficulty,mode,games,won,win_rate,pieces_laid,cauldron_drops,seconds,score\n"
            "1,easy,adventure,20,17,0.850,41.25,2.50,301.13,12345.7\n"
            "12,hard,arcade,4,1,0.250,80.00,0.00,0.00,0.0\n");
}

TEST(BotReport, MarkdownTableAndLowestWinRates) {
  SweepResult r;
  r.seeds = 4;
  r.first_seed = 7;
  r.games_total = 16;
  r.games_played = 14;
  r.wall_seconds = 75;
  r.groups = {Group(1, 0, 0, 4, 4, 10), Group(1, 2, 0, 4, 1, 12), Group(2, 0, 0, 4, 3, 11),
              Group(2, 2, 0, 2, 0, 15)};
  // Lost games add up to 2 + 4 = 6 across the groups; the total is raised to 20 once the level 3
  // Hard group joins.
  r.groups[3].lost = 2;
  // A group with no games shows "-" in the table and is never a lowest-rate candidate.
  r.groups.push_back(Group(3, 2, 0, 0, 0, 0));
  r.groups.back().lost = 4;
  r.games_total = 20;
  r.groups.push_back(Group(3, 0, 0, 4, 3, 10));
  std::string md = Sweep_Markdown(r, "levels-curve.png");
  // Seeds 7..10 follow from the first seed 7 and 4 seeds; 75 s shows as 1:15.
  EXPECT_NE(md.find("4 seeds per level, difficulty and mode (seeds 7..10), swept in 1:15"), std::string::npos) << md;
  EXPECT_NE(md.find("**6 games lost with failed workers.**"), std::string::npos) << md;
  EXPECT_NE(md.find("![Win rate and pieces laid per level](levels-curve.png)"), std::string::npos) << md;
  // Columns appear only for the difficulty and mode pairs in the groups, here Easy and Hard
  // Adventure.
  EXPECT_NE(md.find("| Level | Easy Adventure | Hard Adventure |\n|---:|---:|---:|\n"
                    "| 1 | 100 % | 25 % |\n| 2 | 75 % | 0 % |\n| 3 | 75 % | - |\n"),
            std::string::npos)
      << md;
  // The lowest rate and every level that has it; a level without games is no candidate.
  EXPECT_NE(md.find("| Easy | Adventure | 75 % | 2, 3 |\n| Hard | Adventure | 0 % | 2 |\n"), std::string::npos) << md;

  std::string summary = Sweep_Summary(r);
  // Hard Adventure pools 4 + 2 games with 1 win, 16.7 %; mean pieces weight each group by its
  // games: (4 × 12 + 2 × 15) / 6 = 13.0.
  EXPECT_NE(summary.find("Hard        Adventure       6      1    16.7 %    13.0  0 % on level 2"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("14 of 20 games played (4 seeds each) in 1:15; 6 games lost"), std::string::npos) << summary;

  // A long tie is cut short.
  SweepResult tie;
  // Seven levels all at 0 %: five are listed and the remaining two are counted.
  for (int level = 1; level <= 7; ++level) tie.groups.push_back(Group(level, 1, 1, 2, 0, 5));
  EXPECT_NE(Sweep_Markdown(tie).find("| Normal | Arcade | 0 % | 1, 2, 3, 4, 5 and 2 more |"), std::string::npos);
}

TEST(BotReport, StepsBackInTheCurveAreNamed) {
  SweepResult r;
  // Win rates of Easy Adventure, levels 1..7: 100, 60, 40, 20, 70 (+30 on the
  // mean of 60, 40, 20), 45 (+2 on 43), 40.
  const int wins[] = {20, 12, 8, 4, 14, 9, 8};
  for (int level = 1; level <= 7; ++level) r.groups.push_back(Group(level, 0, 0, 20, wins[level - 1], 10));
  // Hard falls by one win per level, so its curve never steps back.
  for (int level = 1; level <= 7; ++level) r.groups.push_back(Group(level, 2, 0, 20, 20 - level, 10));
  std::string md = Sweep_Markdown(r);
  // Only level 5 is named; level 6's small rise of 2 is not.
  EXPECT_NE(md.find("| Easy | Adventure | 5 (+30) |\n| Hard | Adventure | none |\n"), std::string::npos) << md;
}

// ---- The plot

namespace {
struct Picture {
  cairo_surface_t* surface;
  // Decodes the PNG bytes into a cairo image surface through a read callback.
  explicit Picture(const std::vector<std::uint8_t>& png) {
    struct Reader {
      const std::vector<std::uint8_t>* bytes;
      std::size_t at = 0;
    } reader{&png};
    surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          // Reading past the end reports an error, so a short or broken PNG leaves Ok false.
          if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(r->bytes->data() + r->at, length, data);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    // Flushes pending drawing before Count reads the pixel data directly.
    cairo_surface_flush(surface);
  }
  ~Picture() { cairo_surface_destroy(surface); }
  bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface); }
  int Height() const { return cairo_image_surface_get_height(surface); }
  // Pixels of about the colour in the rows y0..y1 of the area's width.
  int Count(const PlotArea& a, double y0, double y1, PlotColour c) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface), n = 0;
    for (int y = int(y0); y <= int(y1); ++y)
      for (int x = int(a.x); x < int(a.x + a.width); ++x) {
        // Cairo's image pixels are 32-bit native words with red in bits 16..23, green in 8..15 and
        // blue in 0..7.
        std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // PlotColour parts run 0..1, so they are scaled to 0..255; each channel may differ by up
        // to 11.
        if (std::abs(r - c.r * 255) < 12 && std::abs(g - c.g * 255) < 12 && std::abs(b - c.b * 255) < 12) ++n;
      }
    return n;
  }
};
}  // namespace

// Easy wins every level, Hard none; Easy lays 40 pieces, Hard 10: each line
// lies where its values put it, in its difficulty's colour.
TEST(BotPlot, APictureOfTheCurves) {
  SweepResult r;
  r.seeds = 5;
  for (int level = 1; level <= 36; ++level) {
    // Easy wins all 5 games on every level and lays 40 pieces; Hard wins none and lays 10.
    r.groups.push_back(Group(level, 0, 0, 5, 5, 40));
    r.groups.push_back(Group(level, 2, 0, 5, 0, 10));
  }
  Picture picture(Sweep_Plot_Png(r));
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.Width(), kSweepPlotWidth);
  EXPECT_EQ(picture.Height(), kSweepPlotHeight);
  EXPECT_GE(kSweepPlotWidth, 1100);
  EXPECT_GE(kSweepPlotHeight, 650);

  const SweepPlotLayout layout = Sweep_Plot_Layout();
  const PlotArea& win = layout.win_rate;
  const PlotArea& pieces = layout.pieces;
  const PlotColour easy = Difficulty_Colour(0), hard = Difficulty_Colour(2);
  // A line must cover at least 80 % of the panel's width in pixels.
  const double line = 0.8 * win.width;  // a line across the levels, give or take the points
  // A 100 % rate sits on the panel's top edge, and 0 % on its bottom edge.
  EXPECT_GT(picture.Count(win, win.y - 3, win.y + 3, easy), line);
  EXPECT_GT(picture.Count(win, win.y + win.height - 3, win.y + win.height + 3, hard), line);
  // The panel's inner rows, 10 pixels in from each edge, must hold neither colour, so no line
  // strays between the two.
  EXPECT_EQ(picture.Count(win, win.y + 10, win.y + win.height - 10, easy), 0);
  EXPECT_EQ(picture.Count(win, win.y + 10, win.y + win.height - 10, hard), 0);
  // Pieces: 0..40 with 40 at the top of the panel, 10 a quarter of the way up.
  const double ten = pieces.y + pieces.height * 0.75;
  EXPECT_GT(picture.Count(pieces, pieces.y - 3, pieces.y + 3, easy), line);
  EXPECT_GT(picture.Count(pieces, ten - 3, ten + 3, hard), line);

  // Without results the panels hold no curve.
  Picture empty(Sweep_Plot_Png(SweepResult{}));
  ASSERT_TRUE(empty.Ok());
  EXPECT_EQ(empty.Count(win, win.y - 3, win.y + win.height + 3, easy), 0);
  EXPECT_EQ(empty.Count(pieces, pieces.y - 3, pieces.y + pieces.height + 3, hard), 0);
}
