/*
 * Turns a SweepResult into text for people. Sweep_Markdown builds a Markdown page with a per-level
 * win rate table, the lowest win rate per difficulty and mode, and the levels whose win rate jumps
 * up; Sweep_Summary and Games_Summary build fixed-width console tables that end with Played_Line.
 * The columns loop over Swept_Difficulties and then Swept_Modes in the same order everywhere, so
 * each header cell matches its column.
 */
#include "sweep_report.h"

#include <cmath>
#include <cstdio>

#include "sweep_progress.h"

namespace {
struct Hardest {
  double rate = 2;  // the lowest win rate; above 1 when no group had games
  std::string levels;  // "31" or "31, 34" on a tie; "30, 31, 32, 33, 34 and 2 more" on a long one
  // Counts every level at the lowest rate, including those beyond the five written into levels.
  int tied = 0;
};

// Only the first five tied levels are written out; the rest are only counted, and Levels_Text adds
// " and N more".
void Add_Level(Hardest& h, int level) {
  ++h.tied;
  if (h.tied == 1)
    h.levels = std::to_string(level);
  else if (h.tied <= 5)
    h.levels += ", " + std::to_string(level);
}

std::string Levels_Text(const Hardest& h) {
  return h.tied <= 5 ? h.levels : h.levels + " and " + std::to_string(h.tied - 5) + " more";
}

Hardest Hardest_Levels(const SweepResult& result, int difficulty, int mode) {
  Hardest h;
  for (const SweepGroup& g : result.groups) {
    // Groups with no games are skipped, so a level that was never played cannot count as lowest at
    // 0 %.
    if (g.difficulty != difficulty || g.mode != mode || g.games == 0) continue;
    double rate = g.Win_Rate();
    // A strictly lower rate restarts the list; rates within 1e-9 count as a tie. Example: 40 % on
    // level 31 and again on 34 gives "31, 34" with tied 2.
    if (rate < h.rate - 1e-9) {
      h = Hardest{rate, "", 0};
      Add_Level(h, g.level);
    } else if (std::fabs(rate - h.rate) <= 1e-9) {
      Add_Level(h, g.level);
    }
  }
  return h;
}

// Rounds to the nearest whole percent: 0.846 gives "85 %".
std::string Rate_Text(double rate) { return std::to_string(std::lround(rate * 100)) + " %"; }

std::string Seeds_Text(const SweepResult& result) {
  return std::to_string(result.seeds) + (result.seeds == 1 ? " seed" : " seeds");
}

// "seeds 1..20"
std::string Seed_Range(const SweepResult& result) {
  // Example: first_seed 1 with 20 seeds gives "seeds 1..20"; one seed gives "seed 1".
  if (result.seeds == 1) return "seed " + std::to_string(result.first_seed);
  return "seeds " + std::to_string(result.first_seed) + ".." +
         std::to_string(result.first_seed + std::uint64_t(result.seeds) - 1);
}

// Levels that are won more than kStepPoints more often than the mean of the
// three levels before them (the curve must not fall back, except on a
// breather the designer meant): "21 (+30)".
constexpr double kStepPoints = 25;

std::string Steps_Text(const SweepResult& result, int difficulty, int mode) {
  std::string steps;
  for (int level : Swept_Levels(result)) {
    const SweepGroup* g = Find_Group(result, level, difficulty, mode);
    double before = 0;
    int counted = 0;
    for (int back = 1; back <= 3; ++back)
      if (const SweepGroup* b = Find_Group(result, level - back, difficulty, mode); b && b->games) {
        before += b->Win_Rate();
        ++counted;
      }
    if (!g || !g->games || counted < 3) continue;
    // Example: levels before at 40, 50 and 60 % have a mean of 50; a level at 80 % steps up 30
    // points and is listed as "21 (+30)" for level 21.
    double step = (g->Win_Rate() - before / counted) * 100;
    // A step of exactly 25 points is not listed.
    if (step <= kStepPoints) continue;
    steps += (steps.empty() ? "" : ", ") + std::to_string(level) + " (+" + std::to_string(std::lround(step)) + ")";
  }
  return steps.empty() ? "none" : steps;
}

std::string Lost_Text(const SweepResult& result) {
  // Games counted in the total but never played.
  int lost = result.games_total - result.games_played;
  return std::to_string(lost) + (lost == 1 ? " game" : " games") + " lost with failed workers";
}

// "120 of 120 games played (20 seeds each) in 1 min 5 s"
std::string Played_Line(const SweepResult& result) {
  std::string line = std::to_string(result.games_played) + " of " + std::to_string(result.games_total) +
                     " games played (" + Seeds_Text(result) + " each) in " + Clock_Text(result.wall_seconds);
  if (result.games_played < result.games_total) line += "; " + Lost_Text(result);
  return line + "\n";
}
}  // namespace

std::string Percent_Text(const SweepGroup& group) { return group.games ? Rate_Text(group.Win_Rate()) : "-"; }

std::string Sweep_Markdown(const SweepResult& result, const std::string& picture) {
  const std::vector<int> difficulties = Swept_Difficulties(result);
  const std::vector<int> modes = Swept_Modes(result);
  std::string md = "# Level difficulty\n\n";
  md += "How often the bot wins each level: " + Seeds_Text(result) +
        " per level, difficulty and mode (" + Seed_Range(result) + "), swept in " + Clock_Text(result.wall_seconds) +
        " (wall time). Written by `scripts/level-sweep`; run it again rather than editing by hand.\n\n";
  // Lost games are shown in bold at the top of the page.
  if (result.games_played < result.games_total) md += "**" + Lost_Text(result) + ".**\n\n";
  if (!picture.empty()) md += "![Win rate and pieces laid per level](" + picture + ")\n\n";

  md += "| Level |";
  // "---:" right-aligns each column of numbers.
  std::string rule = "|---:|";
  for (int d : difficulties)
    for (int m : modes) {
      md += std::string(" ") + Difficulty_Name(d) + " " + Mode_Name(m) + " |";
      rule += "---:|";
    }
  md += "\n" + rule + "\n";
  for (int level : Swept_Levels(result)) {
    md += "| " + std::to_string(level) + " |";
    for (int d : difficulties)
      for (int m : modes) {
        const SweepGroup* g = Find_Group(result, level, d, m);
        // A missing group prints "-", the same as a group with no games.
        md += " " + (g ? Percent_Text(*g) : std::string("-")) + " |";
      }
    md += "\n";
  }

  md += "\n## Lowest win rate\n\n| Difficulty | Mode | Lowest win rate | Level |\n|---|---|---:|---|\n";
  for (int d : difficulties)
    for (int m : modes) {
      Hardest h = Hardest_Levels(result, d, m);
      // rate stays at its starting 2 when no group had games, so a rate of at most 1 means a
      // lowest level was found.
      bool any = h.rate <= 1;
      md += std::string("| ") + Difficulty_Name(d) + " | " + Mode_Name(m) + " | " + (any ? Rate_Text(h.rate) : "-") +
            " | " + (any ? Levels_Text(h) : "-") + " |\n";
    }

  md += "\n## Steps back in the curve\n\nLevels won more than 25 points more often than the mean of the three "
        "before them: a breather the level says it is, or a step to smooth.\n\n| Difficulty | Mode | Levels |\n"
        "|---|---|---|\n";
  for (int d : difficulties)
    for (int m : modes)
      md += std::string("| ") + Difficulty_Name(d) + " | " + Mode_Name(m) + " | " + Steps_Text(result, d, m) + " |\n";
  return md;
}

std::string Sweep_Summary(const SweepResult& result) {
  std::string text = "difficulty  mode        games    won  win rate  pieces  lowest win rate\n";
  for (int d : Swept_Difficulties(result))
    for (int m : Swept_Modes(result)) {
      int games = 0, won = 0;
      double pieces = 0;
      for (const SweepGroup& g : result.groups)
        if (g.difficulty == d && g.mode == m) {
          games += g.games;
          won += g.won;
          // pieces_laid is a per-group mean, so it is weighted by games to form the mean over all
          // levels.
          pieces += g.pieces_laid * g.games;
        }
      Hardest h = Hardest_Levels(result, d, m);
      std::string hardest = h.rate <= 1 ? Rate_Text(h.rate) + " on level " + Levels_Text(h) : "-";
      char row[256];
      std::snprintf(row, sizeof row, "%-10s  %-10s %6d %6d  %6.1f %%  %6.1f  %s\n", Difficulty_Name(d), Mode_Name(m),
                    games, won, games ? 100.0 * won / games : 0.0, games ? pieces / games : 0.0, hardest.c_str());
      text += row;
    }
  return text + Played_Line(result);
}

std::string Games_Summary(const SweepResult& result) {
  std::string text = "difficulty  mode        games  completed  ended on level  levels played    score\n";
  // One row per group in result.groups order; won goes under "completed".
  for (const SweepGroup& g : result.groups) {
    char row[256];
    std::snprintf(row, sizeof row, "%-10s  %-10s %6d %10d  %14.1f  %13.1f  %7.0f\n", Difficulty_Name(g.difficulty),
                  Mode_Name(g.mode), g.games, g.won, g.last_level, g.levels_played, g.score);
    text += row;
  }
  return text + Played_Line(result);
}
