#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(req.target);
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      route = it->second;
    }
    res.status = route.status;
    if (!route.location.empty()) {
      res.set_header("Location", route.location);
      return;
    }
    if (route.cut) {
      auto body = std::make_shared<std::string>(std::move(route.body));
      const std::size_t cutAt = route.cutAt;
      res.set_content_provider(
          body->size(), route.contentType,
          [body, cutAt](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < cutAt) sink.write(body->data() + offset, cutAt - offset);
            return offset < cutAt;  // false drops the connection before the rest
          });
      return;
    }
    res.set_content(route.body, route.contentType.c_str());
  });
  // A browser engine keeps its connections open; a short keep-alive lets stop() end soon.
  server_->set_keep_alive_timeout(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is a no-op until the loop runs, so a server destroyed at once would never end.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status,
                           std::string contentType) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{std::move(body), status, std::move(contentType), {}, 0, false};
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{{}, status, {}, std::move(location), 0, false};
}

void LoopbackServer::CutOff(const std::string& path, std::string body, std::size_t sent) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{std::move(body), 200, "application/octet-stream", {}, sent, true};
}

std::string LoopbackServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}
