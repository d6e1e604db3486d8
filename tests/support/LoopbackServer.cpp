/*
 * Answers GET requests on a loopback port from a table of routes that tests may change while the
 * server runs. One handler takes every path: it logs the request, copies the route under the
 * mutex, and then answers without holding it. Slow answers are produced by content providers that
 * the HTTP library calls again and again with the offset reached so far. The mutex also guards the
 * stop flag, which the destructor sets to wake waiting answers before it joins the listening
 * thread.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <stdexcept>

namespace {
constexpr auto kTricklePiece = std::chrono::milliseconds(20);
// Announced beyond the bytes a stalled route sends, so that the client goes on expecting more.
constexpr std::size_t kStallAnnouncedBytes = 1 << 20;
}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  // Writing to a client that has gone away must fail, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      // The lock covers the log and the copy of the route only. Holding it during the answer would
      // block other requests and the test's own calls. Logging comes before the lookup, so
      // requests that end in 404 are counted too.
      std::lock_guard lock(mutex_);
      requests_.push_back(req.target);
      TRequest received{req.target, {}};
      for (const auto& [name, value] : req.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // When a header is repeated, the last one read replaces those before it.
        received.headers[lower] = value;
      }
      received_.push_back(std::move(received));
      paths_.push_back(req.path);
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      route = it->second;
    }
    res.status = route.status;
    for (const auto& [name, value] : route.headers) {
      res.set_header(name, value);
      // The client's value must equal the stored one as a whole; a list of several tags does not
      // match.
      const bool unchanged =
          (name == "ETag" && req.get_header_value("If-None-Match") == value) ||
          (name == "Last-Modified" && req.get_header_value("If-Modified-Since") == value);
      if (unchanged) {
        res.status = 304;
        return;
      }
    }
    // The providers run after this handler has returned, so they share ownership of the body
    // instead of referring to the local route.
    auto body = std::make_shared<std::string>(std::move(route.body));
    switch (route.kind) {
      case TKind::kEncoded:
        res.set_header("Content-Encoding", route.location);
        res.set_content_provider(
            body->size(), route.contentType,
            [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
              return sink.write(body->data() + offset, std::min(length, body->size() - offset));
            });
        return;
      case TKind::kWhole:
        if (!route.location.empty()) {
          res.set_header("Location", route.location);
        } else {
          res.set_content(*body, route.contentType.c_str());
        }
        return;
      case TKind::kCutOff:
        // With a body of 10 bytes and a cut at 4, the first call sends 4 bytes; the next comes
        // with offset 4 and returns false. The cut has to lie before the end of the body, or the
        // answer is simply complete.
        res.set_content_provider(
            body->size(), route.contentType,
            [body, cutAt = route.cutAt](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              if (offset < cutAt) sink.write(body->data() + offset, cutAt - offset);
              return offset < cutAt;  // false drops the connection before the rest
            });
        return;
      case TKind::kTrickle: {
        // 1000 ms make 50 pieces, and 120 bytes then go out 3 at a time, since the division rounds
        // up. The lower limits matter: a duration under 20 ms would give zero pieces and a
        // division by zero below.
        const std::size_t pieces = std::max<std::size_t>(1, route.duration / kTricklePiece);
        const std::size_t pieceSize =
            std::max<std::size_t>(1, (body->size() + pieces - 1) / pieces);
        const auto start = std::chrono::steady_clock::now();
        res.set_content_provider(
            body->size(), route.contentType,
            [this, body, pieceSize, start, duration = route.duration](
                std::size_t offset, std::size_t, httplib::DataSink& sink) {
              const std::size_t size = std::min(pieceSize, body->size() - offset);
              // Each piece leaves when its last byte is due.
              using Rep = std::chrono::milliseconds::rep;
              // Due times count from the start, so a late piece does not delay those after it.
              // With 120 bytes over 1000 ms, the first 3 bytes are due at 25 ms and the last at
              // 1000 ms. Multiplying before dividing keeps the whole-number arithmetic from losing
              // the fraction.
              const auto due = start + duration * static_cast<Rep>(offset + size) /
                                           static_cast<Rep>(body->size());
              return SleepUntil(due) && SendPiece(sink, body->data() + offset, size);
            });
        return;
      }
      case TKind::kStall:
        res.set_content_provider(
            body->size() + kStallAnnouncedBytes, route.contentType,
            [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              // The first bytes go out in one write, so the next call finds the offset at their
              // end and waits. With no first bytes the wait begins at once.
              if (offset < body->size()) return SendPiece(sink, body->data(), body->size());
              // No time is ever due here, so only the destructor ends this wait.
              SleepUntil(std::chrono::steady_clock::time_point::max());
              return false;
            });
        return;
    }
  });
  // A browser engine keeps its connections open; a short keep-alive lets stop() end soon.
  server_->set_keep_alive_timeout(1);
  // Binding happens before the thread starts, so the port is known, and a failure can be thrown,
  // while there is no thread to join.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is a no-op until the loop runs, so a server destroyed at once would never end.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex means a waiter cannot check it, miss the notification and
    // then sleep on.
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  // Trickling and stalled answers end now, or stop() would wait for them.
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

// The predicate makes the wait ignore wakeups without a stop. A time already past returns without
// waiting, yet still gives false once the server is stopping.
bool LoopbackServer::SleepUntil(std::chrono::steady_clock::time_point due) {
  std::unique_lock lock(mutex_);
  return !stopping_.wait_until(lock, due, [this] { return stopped_; });
}

// The write happens outside the lock because a slow client can hold it up. A failed write counts
// one abandoned answer, and the false returned ends that answer, so it is not counted twice.
bool LoopbackServer::SendPiece(httplib::DataSink& sink, const char* data, std::size_t size) {
  if (sink.write(data, size)) return true;
  std::lock_guard lock(mutex_);
  ++abandoned_;
  return false;
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status,
                           std::string contentType) {
  Route route;
  route.body = std::move(body);
  route.status = status;
  route.contentType = std::move(contentType);
  Add(path, std::move(route));
}

// Keeps the default kind; the handler sends a redirect when such a route has a location, and its
// body otherwise.
void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
  Route route;
  route.status = status;
  route.location = std::move(location);
  Add(path, std::move(route));
}

void LoopbackServer::CutOff(const std::string& path, std::string body, std::size_t sent) {
  Route route;
  route.kind = TKind::kCutOff;
  route.body = std::move(body);
  route.contentType = "application/octet-stream";
  route.cutAt = sent;
  Add(path, std::move(route));
}

void LoopbackServer::Trickle(const std::string& path, std::string body,
                             std::chrono::milliseconds duration, std::string contentType) {
  Route route;
  route.kind = TKind::kTrickle;
  route.body = std::move(body);
  route.contentType = std::move(contentType);
  route.duration = duration;
  Add(path, std::move(route));
}

void LoopbackServer::Stall(const std::string& path, std::string firstBytes) {
  Route route;
  route.kind = TKind::kStall;
  route.body = std::move(firstBytes);
  route.contentType = "application/octet-stream";
  Add(path, std::move(route));
}

void LoopbackServer::ServeEncoded(const std::string& path, std::string encodedBody,
                                  std::string encoding, std::string contentType) {
  Route route;
  route.kind = TKind::kEncoded;
  route.body = std::move(encodedBody);
  // The location field carries the encoding for this kind, which never redirects.
  route.location = std::move(encoding);
  route.contentType = std::move(contentType);
  Add(path, std::move(route));
}

void LoopbackServer::SetHeader(const std::string& path, std::string name, std::string value) {
  std::lock_guard lock(mutex_);
  // Throws std::out_of_range when the path has no route yet.
  routes_.at(path).headers.emplace_back(std::move(name), std::move(value));
}

// Returns a copy, so the caller can go through it while further requests arrive.
std::vector<LoopbackServer::TRequest> LoopbackServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

int LoopbackServer::Count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // Compares paths without their query: "/a?x=1" and "/a?x=2" both count for "/a".
  return static_cast<int>(std::count(paths_.begin(), paths_.end(), path));
}

void LoopbackServer::Add(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier route as a whole, along with headers added to it by SetHeader.
  routes_[path] = std::move(route);
}

std::string LoopbackServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackServer::Abandoned() const {
  std::lock_guard lock(mutex_);
  return abandoned_;
}
