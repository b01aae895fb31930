// The sweep as a picture (PNG, drawn with Cairo): two panels stacked, the win
// rate per level above and the mean pieces laid per level below, one line per
// difficulty (Easy green, Normal blue, Hard red) and per mode (Adventure
// solid, Arcade dashed), with axes, a legend and a title.
#pragma once

#include <cstdint>
#include <vector>

#include "sweep.h"

constexpr int kSweepPlotWidth = 1200;
constexpr int kSweepPlotHeight = 700;

struct PlotArea {
  double x, y, width, height;
};
// Where the two panels' data areas lie in the picture.
struct SweepPlotLayout {
  PlotArea win_rate;
  PlotArea pieces;
};
SweepPlotLayout Sweep_Plot_Layout();

struct PlotColour {
  double r, g, b;
};
PlotColour Difficulty_Colour(int difficulty);

// The PNG file's bytes.
std::vector<std::uint8_t> Sweep_Plot_Png(const SweepResult& result);
