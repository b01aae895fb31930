// The sweep's progress on stderr: a bar redrawn in place on a terminal, a
// plain line every 10 % otherwise (a log file stays short and readable).
#pragma once

#include <ostream>
#include <string>

// "1:05", "1:02:03".
std::string Clock_Text(double seconds);

// "[#######.............]  350/1000  35 %  0:42 elapsed  about 1:18 left"
std::string Progress_Bar(int done, int total, double elapsed, int width = 30);

class ProgressDisplay {
 public:
  ProgressDisplay(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
  void Update(int done, int total, double elapsed);
  // Ends the bar's line.
  void Finish();

 private:
  std::ostream& out_;
  bool terminal_;
  double last_drawn_ = -1;
  int last_tenth_ = 0;
  bool drawn_ = false;
};
