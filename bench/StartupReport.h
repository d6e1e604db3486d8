// What each start-up child of startup_bench prints once its window has painted: one line,
//   <from, ns> <to, ns> <VmHWM kB> <VmRSS kB> <tree PSS kB> <engine 0/1>
// on the steady clock, which all processes share: the parent times the start from its spawn
// (a `from` of 0) or from `from` to `to`, so that the printing costs nothing.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

// Prints the line: what was measured ended at `to`, and began at `from` or at the spawn.
void ReportStart(std::chrono::steady_clock::time_point to,
                 std::chrono::steady_clock::time_point from = {});

// Calls `then` with the time of the first paint of `window`, once the paint has been handled.
inline void AfterFirstPaint(QWidget* window,
                            std::function<void(std::chrono::steady_clock::time_point)> then) {
  struct Filter : QObject {
    std::function<void(std::chrono::steady_clock::time_point)> then;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && then) {
        QTimer::singleShot(0, [then = std::exchange(then, {}),
                               at = std::chrono::steady_clock::now()] { then(at); });
      }
      return false;
    }
  };
  auto* filter = new Filter;
  filter->then = std::move(then);
  filter->setParent(window);
  window->installEventFilter(filter);
}
