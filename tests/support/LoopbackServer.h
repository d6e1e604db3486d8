// A real HTTP server on 127.0.0.1 with a port the OS picks, for tests and benchmarks.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class DataSink;
class Server;
}  // namespace httplib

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
  // Sends `body`, its length announced, in small pieces spread evenly over `duration`.
  void Trickle(const std::string& path, std::string body, std::chrono::milliseconds duration,
               std::string contentType = "text/html");
  // Sends the headers and `firstBytes` of a longer announced body, then nothing more for as
  // long as the server runs.
  void Stall(const std::string& path, std::string firstBytes = {});

  // Sends `encodedBody` as it is, with "Content-Encoding: `encoding`" ("gzip", "br").
  void ServeEncoded(const std::string& path, std::string encodedBody, std::string encoding,
                    std::string contentType);
  // Adds a header to the answers of `path` (after Serve). With "ETag" or "Last-Modified" the
  // route answers as a server that keeps them: "304 Not Modified", without a body, to a
  // request whose If-None-Match or If-Modified-Since names the same.
  void SetHeader(const std::string& path, std::string name, std::string value);

  // One request as it came: its target and its headers (names in lower case).
  struct TRequest {
    std::string target;
    std::map<std::string, std::string> headers;
    std::string Header(const std::string& lowerCaseName) const {
      const auto it = headers.find(lowerCaseName);
      return it == headers.end() ? std::string() : it->second;
    }
  };
  std::vector<TRequest> Received() const;
  // How many requests for `path` (without query) came so far.
  int Count(const std::string& path) const;

  // "http://127.0.0.1:PORT"
  std::string Base() const;
  std::string Url(const std::string& pathAndQuery) const { return Base() + pathAndQuery; }
  int Port() const { return port_; }
  // The request targets (path and query) received so far, in order.
  std::vector<std::string> Requests() const;
  // How many trickled bodies found their client gone before their last byte.
  int Abandoned() const;

 private:
  enum class TKind { kWhole, kCutOff, kTrickle, kStall, kEncoded };
  struct Route {
    TKind kind = TKind::kWhole;
    std::string body;
    int status = 200;
    std::string contentType;
    std::string location;  // of a redirect; the encoding of an encoded body
    std::size_t cutAt = 0;
    std::chrono::milliseconds duration{0};
    std::vector<std::pair<std::string, std::string>> headers;
  };
  void Add(const std::string& path, Route route);
  // Waits until `due` or until the server stops; false when it stops.
  bool SleepUntil(std::chrono::steady_clock::time_point due);
  bool SendPiece(httplib::DataSink& sink, const char* data, std::size_t size);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::vector<TRequest> received_;
  std::vector<std::string> paths_;
  int abandoned_ = 0;
};
