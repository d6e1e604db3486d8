// A real HTTP server on 127.0.0.1 with a port the OS picks, for tests and benchmarks.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Answers GET `path` (without query) with `body` and `status`.
  void Serve(const std::string& path, std::string body, int status = 200,
             std::string contentType = "text/html");
  // Answers GET `path` with a redirect to `location`.
  void Redirect(const std::string& path, std::string location, int status = 302);
  // Announces all of `body` but sends only its first `sent` bytes, then drops the connection.
  void CutOff(const std::string& path, std::string body, std::size_t sent);

  // "http://127.0.0.1:PORT"
  std::string Base() const;
  std::string Url(const std::string& pathAndQuery) const { return Base() + pathAndQuery; }
  int Port() const { return port_; }
  // The request targets (path and query) received so far, in order.
  std::vector<std::string> Requests() const;

 private:
  struct Route {
    std::string body;
    int status = 200;
    std::string contentType;
    std::string location;
    std::size_t cutAt = 0;
    bool cut = false;
  };
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
};
