// A Hall of Fame server for the game's tests: cpp-httplib on 127.0.0.1 and a
// free port, answering the game's exchanges as the test sets them (the form,
// the replay POST, the table text, hof.json, a replay's download), and
// keeping every request it was sent. Stopped when it goes.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/hof_protocol.h"

class FakeHofServer {
 public:
  struct Reply {
    int status = 404;
    std::string body = "not here";
    std::string content_type = "text/plain";
  };
  struct Request {
    std::string method, path, content_type, body;
    std::multimap<std::string, std::string> query;
    std::string Query(const std::string& key) const {
      auto it = query.find(key);
      return it == query.end() ? std::string() : it->second;
    }
  };

  FakeHofServer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      Request seen{req.method, req.path, req.get_header_value("Content-Type"), req.body, {}};
      for (const auto& [k, v] : req.params) seen.query.emplace(k, v);
      Reply reply;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(seen);
        auto it = replies_.find(req.method + " " + req.path);
        if (it != replies_.end()) reply = it->second;
      }
      res.status = reply.status;
      res.set_content(reply.body, reply.content_type);
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bound and listening already; accepting once its thread runs.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeHofServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  FakeHofServer(const FakeHofServer&) = delete;
  FakeHofServer& operator=(const FakeHofServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // What `method` on `path` (as the server reads it, decoded, without the
  // query) answers; anything not set answers 404.
  void Set(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[method + " " + path] = std::move(reply);
  }
  // The usual answers: the form accepted, the replay kept.
  void Accept_Form() { Set("POST", std::string(hof::kUploadPath), {200, "Succeded", "text/html"}); }
  void Keep_Replays() { Set("POST", std::string(hof::kReplayPath), {202, "kept, waiting for its re-run", "text/plain"}); }

  std::vector<Request> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // The requests to one path, in order.
  std::vector<Request> Requests_To(const std::string& path) {
    std::vector<Request> to;
    for (const Request& r : Requests())
      if (r.path == path) to.push_back(r);
    return to;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
};
