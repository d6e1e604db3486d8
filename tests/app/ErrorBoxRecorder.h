// Records what the top-level handler would show, instead of a modal box.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "widgets/ActionGuard.h"

// Replaces the process-wide error box for its own lifetime and keeps each title and message in
// order of arrival.
class ErrorBoxRecorder {
 public:
  struct Shown {
    std::string title;
    std::string message;
  };

  ErrorBoxRecorder() {
    // The handler holds a pointer to this object, so the recorder must stay at one address while
    // it is installed.
    SetErrorBox([this](const QString& title, const QString& message) {
      shown.push_back({title.toStdString(), message.toStdString()});
    });
  }
  ~ErrorBoxRecorder() {
    // A handler that does nothing takes over, so a later error cannot reach the destroyed
    // recorder.
    SetErrorBox([](const QString&, const QString&) {});
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const Shown& s : shown) m.push_back(s.message);
    return m;
  }

  std::vector<Shown> shown;
};
