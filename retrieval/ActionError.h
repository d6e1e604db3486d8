// The errors that end a user's action.
#pragma once

#include <stdexcept>

// An action that cannot go on; the top-level handler shows its message.
class EActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An action the user stopped while it waited: it ends without a message, showing what it
// showed before.
class EActionCancelled : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
