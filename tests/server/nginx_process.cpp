/*
 * Runs a real nginx on loopback for tests: the recipe file at NGINX_RECIPE is rewritten so its
 * listeners, certificate paths and upstream point at fresh loopback ports, a self-signed openssl
 * certificate and the upstream port, and is wrapped in a config that keeps every log, pid and temp
 * path inside the object's folder. The constructor makes the certificate, then calls Start up to
 * three times, since each try picks new ports. Start forks nginx in the foreground and polls until
 * both ports accept connections. The destructor stops the child through pid_, and Error_Log reads
 * the files nginx wrote.
 */
#include "nginx_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace hofd_test {
namespace {
using namespace std::chrono_literals;

std::string Read_File(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On loopback this only succeeds once something is listening on the port.
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}
}  // namespace

// Binding port 0 lets the kernel choose. The port is read back and the socket closed, so it is
// only probably free afterwards. It returns 0 if bind or getsockname fails.
int Free_Loopback_Port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

std::string Nginx_Binary() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx"})
    if (access(candidate, X_OK) == 0) return candidate;
  return "";
}

NginxProcess::NginxProcess(int upstream_port) {
  if (Nginx_Binary().empty()) {
    error_ = "nginx is not installed (Debian package nginx)";
    return;
  }
  std::string dir = folder_.Path();
  std::string make_certificate = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                 "-addext subjectAltName=IP:127.0.0.1 -keyout '" + dir + "/key.pem' -out '" + dir +
                                 "/cert.pem' >/dev/null 2>&1";
  if (std::system(make_certificate.c_str()) != 0) {
    error_ = "openssl could not make a certificate";
    return;
  }
  // A port found free may be taken before nginx binds it: try again then.
  for (int attempt = 0; attempt < 3 && !Running(); ++attempt)
    if (!Start(upstream_port)) error_ = "nginx did not start:\n" + Error_Log();
  // An earlier failed try left its log in error_; a later successful try clears it.
  if (Running()) error_.clear();
}

bool NginxProcess::Start(int upstream_port) {
  std::string dir = folder_.Path();
  http_port_ = Free_Loopback_Port();
  tls_port_ = Free_Loopback_Port();
  std::string servers = Read_File(NGINX_RECIPE);
  // An unreadable or empty recipe gives false before anything is forked.
  if (servers.empty()) return false;
  Replace(servers, "listen 443 ssl;", "listen 127.0.0.1:" + std::to_string(tls_port_) + " ssl;");
  Replace(servers, "listen 80;", "listen 127.0.0.1:" + std::to_string(http_port_) + ";");
  Replace(servers, "/etc/letsencrypt/live/hof.example.org/fullchain.pem", dir + "/cert.pem");
  Replace(servers, "/etc/letsencrypt/live/hof.example.org/privkey.pem", dir + "/key.pem");
  Replace(servers, "http://127.0.0.1:8080", "http://127.0.0.1:" + std::to_string(upstream_port));
  // Run as root, nginx hands its workers to another user; they stay with us.
  std::string user;
  if (geteuid() == 0) user = "user root;\n";
  // Each path nginx writes to is redirected into the folder, so it needs no system directories.
  std::ofstream(dir + "/nginx.conf") << user << "worker_processes 1;\npid " << dir << "/nginx.pid;\nerror_log " << dir
                                     << "/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log " << dir
                                     << "/access.log;\n  client_body_temp_path " << dir << "/body;\n  proxy_temp_path "
                                     << dir << "/proxy;\n  fastcgi_temp_path " << dir << "/fastcgi;\n  uwsgi_temp_path "
                                     << dir << "/uwsgi;\n  scgi_temp_path " << dir << "/scgi;\n"
                                     << servers << "}\n";
  // With -p the folder is nginx's prefix, and -e sends early errors to the same log. "daemon off;"
  // keeps nginx in the foreground as our child, so waitpid and kill reach it.
  std::vector<std::string> args = {Nginx_Binary(), "-p", dir + "/", "-c", dir + "/nginx.conf", "-e", dir + "/error.log",
                                   "-g", "daemon off;"};
  pid_ = fork();
  if (pid_ == 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // nginx's stderr goes to the file that Error_Log appends. Failing to redirect it, or failing
    // to exec, exits with 127.
    if (!std::freopen((dir + "/stderr").c_str(), "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // That is 250 polls 20 ms apart, about five seconds, before nginx is killed as hung.
  for (int i = 0; i < 250; ++i) {
    int status = 0;
    // The child has already exited, for example because a port was taken, so the constructor can
    // retry with new ports.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    if (Accepts(http_port_) && Accepts(tls_port_)) return true;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return false;
}

NginxProcess::~NginxProcess() {
  // A pid_ of -1 means no start succeeded, or every started process was already reaped.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);  // nginx's fast stop
  // nginx gets about ten seconds (500 × 20 ms) to stop before SIGKILL.
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::string NginxProcess::Error_Log() const {
  return Read_File(folder_.Path() + "/error.log") + Read_File(folder_.Path() + "/stderr");
}

}  // namespace hofd_test
