// A private nginx for the tests, run as the current user: its own prefix,
// configuration, pid file and logs in a temporary folder, in the foreground
// (daemon off), listening on free loopback ports. The server blocks are the
// shipped recipe (server/nginx-hofd.conf) with its ports, certificate and
// upstream pointed at the test's own.
#pragma once

#include <sys/types.h>

#include <string>

#include "hofd_process.h"

namespace hofd_test {

// A free TCP port on 127.0.0.1 (bound once and released).
int Free_Loopback_Port();

class NginxProcess {
 public:
  // Starts nginx in front of brivale-hofd on 127.0.0.1:`upstream_port`, with
  // a self-signed certificate for 127.0.0.1 made by openssl. Error() tells
  // why when it could not start.
  explicit NginxProcess(int upstream_port);
  ~NginxProcess();
  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  int Http_Port() const { return http_port_; }
  int Tls_Port() const { return tls_port_; }
  // The certificate's file, to verify the TLS answers against.
  std::string Certificate() const { return folder_.Path() + "/cert.pem"; }
  std::string Error_Log() const;

 private:
  bool Start(int upstream_port);
  TempFolder folder_;
  pid_t pid_ = -1;
  int http_port_ = 0, tls_port_ = 0;
  std::string error_;
};

// The nginx program, or "" when it is not installed.
std::string Nginx_Binary();

}  // namespace hofd_test
