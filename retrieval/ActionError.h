// The error that ends a user's action.
#pragma once

#include <stdexcept>

// An action that cannot go on; the top-level handler shows its message.
class EActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
