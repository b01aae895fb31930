// The real brivale-hofd for the tests: started on 127.0.0.1 and a free port,
// its stderr in a file, stopped with SIGTERM (SIGKILL if it does not stop
// within 10 s).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hofd_test {

// A fresh folder under the temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class HofdProcess {
 public:
  // Starts `brivale-hofd serve --db db` with the extra arguments and waits
  // (at most 10 s) until it listens.
  HofdProcess(const std::string& db, const std::vector<std::string>& extra = {});
  ~HofdProcess();
  int Port() const { return port_; }
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // SIGTERM, then the exit status (-1 when it had to be killed).
  int Stop();
  // SIGKILL at once, as a crash or a power cut would end it.
  void Kill();
  std::string Log() const;

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs brivale-hofd with `arguments`; its stdout and exit status.
struct HofdRun {
  int status;
  std::string out;
};
HofdRun Run_Hofd(const std::vector<std::string>& arguments);

}  // namespace hofd_test
