/*
 * Formats sweep progress as text: Clock_Text turns seconds into h:mm:ss or m:ss, Progress_Bar
 * builds one line with a bar, counts, percent, elapsed time and an estimate of time left, and
 * ProgressDisplay::Update either redraws that bar in place or prints a plain line at each new
 * tenth.
 */
#include "sweep_progress.h"

#include <cmath>
#include <cstdio>

std::string Clock_Text(double seconds) {
  // Negative times count as 0 and rounding is to the nearest second: 3723.4 gives 1:02:03.
  long s = std::lround(std::max(0.0, seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

namespace {
// Time still to go at the pace so far; unknown before the first result.
std::string Time_Left(int done, int total, double elapsed) {
  if (done <= 0) return "time left unknown";
  // Linear estimate: 350 of 1000 done after 42 s gives 42 × 650 / 350 = 78 s, "about 1:18 left".
  return "about " + Clock_Text(elapsed * (total - done) / done) + " left";
}

int Percent(int done, int total) { return total > 0 ? int(100LL * done / total) : 100; }
}  // namespace

std::string Progress_Bar(int done, int total, double elapsed, int width) {
  // The 64-bit product keeps width × done from overflowing; a total of 0 shows a full bar.
  int filled = total > 0 ? int(std::int64_t(width) * done / total) : width;
  std::string bar = "[" + std::string(std::size_t(filled), '#') + std::string(std::size_t(width - filled), '.') + "]";
  char counts[64];
  std::snprintf(counts, sizeof counts, "  %d/%d  %3d %%  ", done, total, Percent(done, total));
  return bar + counts + Clock_Text(elapsed) + " elapsed  " + Time_Left(done, total, elapsed);
}

void ProgressDisplay::Update(int done, int total, double elapsed) {
  if (terminal_) {
    // A few redraws a second are enough, and the last one always.
    if (done < total && drawn_ && elapsed - last_drawn_ < 0.2) return;
    last_drawn_ = elapsed;
    drawn_ = true;
    // "\r" returns to the line start and ESC[K clears the rest of the line, so a shorter new bar
    // leaves no old characters behind.
    out_ << "\r" << Progress_Bar(done, total, elapsed) << "\x1b[K" << std::flush;
    return;
  }
  int tenth = total > 0 ? int(10LL * done / total) : 10;
  // last_tenth_ starts at 0, so the first plain line appears at 10 %.
  if (tenth <= last_tenth_) return;
  last_tenth_ = tenth;
  out_ << "sweep: " << Percent(done, total) << " % (" << done << "/" << total << " games), " << Clock_Text(elapsed)
       << " elapsed, " << Time_Left(done, total, elapsed) << "\n"
       << std::flush;
}

void ProgressDisplay::Finish() {
  // Only when a bar was drawn, so that later output starts on a fresh line.
  if (terminal_ && drawn_) out_ << "\n" << std::flush;
}
