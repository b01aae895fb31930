/*
 * Renders a sweep result as CSV: the header, then one row per group in the result's order, with
 * difficulty and mode as their command-line words.
 */
#include "sweep_csv.h"

#include <cstdio>

std::string Sweep_Csv(const SweepResult& result) {
  std::string text = "level,difficulty,mode,games,won,win_rate,pieces_laid,cauldron_drops,seconds,score\n";
  for (const SweepGroup& g : result.groups) {
    char row[256];
    std::snprintf(row, sizeof row, "%d,%s,%s,%d,%d,%.3f,%.2f,%.2f,%.2f,%.1f\n", g.level, Difficulty_Word(g.difficulty),
                  Mode_Word(g.mode), g.games, g.won, g.Win_Rate(), g.pieces_laid, g.cauldron_drops, g.seconds,
                  g.score);
    text += row;
  }
  return text;
}
