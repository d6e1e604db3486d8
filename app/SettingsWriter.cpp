/*
 * Callers append closures to a queue under one mutex, and a single worker takes them from the
 * front and runs them in turn. `wake_` tells the worker of new work or of the end, and `done_`
 * tells `Flush` that a write has finished.
 */
#include "app/SettingsWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// One thread for the program's lifetime, started by the first write; at exit it runs what is
// still posted, so no remembered choice is lost.
class TWriter {
 public:
  ~TWriter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::function<void()> write) {
    {
      std::lock_guard lock(mutex_);
      writes_.push_back(std::move(write));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the write in progress has already left it, so `writing_` must
    // be false too.
    done_.wait(lock, [this] { return writes_.empty() && !writing_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
      // Stopping alone does not end the loop while writes are left.
      if (writes_.empty()) return;
      std::function<void()> write = std::move(writes_.front());
      writes_.pop_front();
      writing_ = true;
      // Unlocked while the write runs, so `Post` need not wait for the disk.
      lock.unlock();
      write();
      lock.lock();
      writing_ = false;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::function<void()>> writes_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

TWriter& Writer() {
  static TWriter writer;
  return writer;
}

}  // namespace

namespace SettingsWriter {

void Post(std::function<void()> write) { Writer().Post(std::move(write)); }

void Flush() { Writer().Flush(); }

}  // namespace SettingsWriter
