// The errors that end a user's action.
#pragma once

#include <stdexcept>
#include <string>

// An action that cannot go on; the top-level handler shows its message.
class EActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A working file that cannot be read or written, worded as the XML reader words it.
inline EActionError CannotOpenFile(const std::string& path) {
  return EActionError("Cannot open file " + path);
}
inline EActionError CannotCreateFile(const std::string& path) {
  return EActionError("Cannot create file " + path);
}

// An action the user stopped while it waited: it ends without a message, showing what it
// showed before.
class EActionCancelled : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
