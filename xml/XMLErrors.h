// The errors of the XML reader; what() is the message the user sees.
#pragma once

#include <stdexcept>
#include <string>

// A document that cannot be read, as "Line too long on line 3".
class EParserError : public std::runtime_error {
 public:
  EParserError(const std::string& reason, int line)
      : std::runtime_error(reason + " on line " + std::to_string(line)) {}
};

// A bad position in a list, as "List index out of bounds (5)".
class EListError : public std::runtime_error {
 public:
  explicit EListError(int index)
      : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A stream that failed to read or write.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EFOpenError : public EStreamError {
 public:
  explicit EFOpenError(const std::string& fileName)
      : EStreamError("Cannot open file " + fileName) {}
};

class EFCreateError : public EStreamError {
 public:
  explicit EFCreateError(const std::string& fileName)
      : EStreamError("Cannot create file " + fileName) {}
};
