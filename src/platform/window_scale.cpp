/*
 * Turns the desktop's numbers into the window's whole scale factor and its place.
 * Choose_Window_Scale compares a setting with the largest factor that fits the usable area.
 * Place_On_Screen shifts one coordinate but not past the usable edge. Desktop_Scale_Factor reads
 * GDK_SCALE or the Xft.dpi resource.
 */
#include "platform/window_scale.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/display.h"

namespace {
int Largest_Fitting(int usable_w, int usable_h) {
  // Integer division rounds down: 2560 x 1400 gives min(3, 2) = 2, and an area smaller than 800 x
  // 600 still gives 1.
  return std::max(1, std::min(usable_w / kWindowWidth, usable_h / kWindowHeight));
}

// A whole number of 1 or more written alone (blanks around it allowed), or 0.
int Whole_Number(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  std::size_t last = text.find_last_not_of(" \t\r");
  std::string digits = text.substr(first, last - first + 1);
  // With at most four digits, atoi cannot overflow. Signs, letters and inner blanks give 0, and so
  // does "0" itself.
  if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(digits.c_str());
}

// The value of Xft.dpi in the resource database's text ("name:\tvalue" lines),
// or 0 when it has none or no number.
double Xft_Dpi(const std::string& resources) {
  std::istringstream lines(resources);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }), name.end());
    if (name != "Xft.dpi") continue;
    char* end = nullptr;
    std::string value = line.substr(colon + 1);
    double dpi = std::strtod(value.c_str(), &end);
    // strtod skips leading blanks. A value with no number, or one outside 0..10000, gives 0.
    return end != value.c_str() && dpi > 0 && dpi < 10000 ? dpi : 0;
  }
  return 0;
}
}  // namespace

int Choose_Window_Scale(int usable_w, int usable_h, int desktop_scale, int setting) {
  bool chosen = setting >= 1 && setting <= kLargestChosenWindowScale;
  if (usable_w <= 0 || usable_h <= 0) return chosen ? setting : std::max(1, desktop_scale);
  int fitting = Largest_Fitting(usable_w, usable_h);
  return chosen ? std::min(setting, fitting) : fitting;
}

int Place_On_Screen(int game_place, int shift, int usable_edge) {
  // With shift 400 and edge 0, a game place of 560 gives 160; with edge 200 it gives 200. A place
  // of 100, already beyond edge 200, stays 100.
  return std::max(game_place - shift, std::min(game_place, usable_edge));
}

int Desktop_Scale_Factor(const char* gdk_scale, const std::string& x_resources) {
  if (gdk_scale) {
    int scale = Whole_Number(gdk_scale);
    if (scale >= 1) return scale;
  }
  double dpi = Xft_Dpi(x_resources);
  // The division rounds down: 192 dpi gives 2, 144 gives 1, and no dpi gives 1.
  return std::max(1, int(dpi / 96));
}
