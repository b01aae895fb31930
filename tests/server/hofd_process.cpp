/*
 * Starts the server binary as a child process for the tests, learns the port it picked, and ends
 * it; it also runs one-shot commands of the same binary and captures their output. The constructor
 * forks, sends the child's stderr to a log in a private temporary folder, execs it with listen
 * port 0, then polls a port file for the chosen port. Stop and Kill reap the child and reset pid_
 * to -1, so the destructor's Stop does nothing for a child already ended. TempFolder owns that
 * folder and removes it with everything inside.
 */
#include "hofd_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace hofd_test {
namespace {
using namespace std::chrono_literals;

// Builds the null-terminated pointer array execv needs; the pointers alias the strings inside
// `args`, so `args` must outlive the returned vector and stay unchanged.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Waits for `pid` at most `limit`; its exit status, or -1.
int Wait_Exit(pid_t pid, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    // A death by signal is reported as 128 plus the signal number, as shells do: SIGTERM (15)
    // gives 143. A return of 0 from waitpid means the child is still running, so polling
    // continues.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}
}  // namespace

TempFolder::TempFolder() {
  // mkdtemp replaces the trailing six X characters in place, so the pattern must be a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / "hofd-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}
TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

HofdProcess::HofdProcess(const std::string& db, const std::vector<std::string>& extra) {
  std::string port_file = folder_.Path() + "/port", log = folder_.Path() + "/log";
  // Port 0 lets the kernel pick a free port; the chosen one is read back from the port file, which
  // lives in this object's own folder.
  std::vector<std::string> args = {HOFD_BINARY, "serve", "--listen", "127.0.0.1:0", "--db", db, "--port-file", port_file};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = fork();
  if (pid_ == 0) {
    // Only the child runs this branch; its stderr goes to the file that Log() reads back.
    std::freopen(log.c_str(), "w", stderr);
    auto argv = Argv(args);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the atexit handlers and the stdio buffers the
    // child inherited from the parent.
    _exit(127);
  }
  // Up to 500 tries 20 ms apart, about 10 s; a missing or empty file reads as 0 and is tried
  // again.
  for (int i = 0; i < 500 && port_ == 0; ++i) {
    std::ifstream in(port_file);
    if (!(in >> port_)) port_ = 0;
    if (port_ == 0) {
      int status = 0;
      // A child that has already exited will never listen: pid_ becomes -1, so Port() stays 0 and
      // Stop() returns at once.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
  }
}

HofdProcess::~HofdProcess() { Stop(); }

int HofdProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  // The status of this first wait is the one returned, so a server that needed SIGKILL reports -1
  // even though it was reaped.
  int status = Wait_Exit(pid_, 10s);
  if (status < 0) {
    kill(pid_, SIGKILL);
    Wait_Exit(pid_, 10s);
  }
  pid_ = -1;
  return status;
}

void HofdProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait_Exit(pid_, 10s);
  pid_ = -1;
}

std::string HofdProcess::Log() const {
  std::ifstream in(folder_.Path() + "/log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HofdRun Run_Hofd(const std::vector<std::string>& arguments) {
  std::string command = std::string(HOFD_BINARY);
  // Each argument is wrapped in single quotes for the shell that popen starts; stderr is
  // discarded, so `out` holds stdout alone.
  for (const std::string& a : arguments) command += " '" + a + "'";
  command += " 2>/dev/null";
  HofdRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  // A command ended by a signal reports -1 here, unlike Wait_Exit's 128-plus form.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace hofd_test
