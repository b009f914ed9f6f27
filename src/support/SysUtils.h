#pragma once
// The exception classes the whole program raises and catches. `Exception` is the
// general exception whose text the application shows in an error box; `EAbort` is the
// silent one, which abandons the operation in progress and shows nothing.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
  std::string Message() const { return what(); }
};

// Abandons the current operation without a message. The application's exception
// display must stay silent for it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A file operation failed; ErrorCode is the system's error number.
class EInOutError : public Exception {
 public:
  EInOutError(const std::string& Message, int ErrorCode)
      : Exception(Message), ErrorCode(ErrorCode) {}
  int ErrorCode;
};
