// The program's error kinds. Every failure the program reports is one of these; the message is
// the text a user sees (the error display may append a full stop, see ErrorReport.h).
#pragma once

#include <exception>
#include <string>

#include "rtl/Variant.h"

namespace rtl {
LAB_VARIANT_BEGIN

class Exception : public std::exception {
public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

  // The kind's own name, for reports that name the kind of a failure.
  virtual const char* ClassName() const noexcept { return "Exception"; }

private:
  std::string message_;
};

// A text is not a valid number.
class EConvertError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

// An argument outside the range an operation accepts.
class EArgumentException : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EArgumentException"; }
};

class EArgumentOutOfRangeException : public EArgumentException {
public:
  using EArgumentException::EArgumentException;
  const char* ClassName() const noexcept override { return "EArgumentOutOfRangeException"; }
};

// Faults of the processor: floating-point faults (EMathError) and integer faults (EIntError).
class EExternal : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
public:
  using EExternal::EExternal;
  const char* ClassName() const noexcept override { return "EMathError"; }
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
  const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
  const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
  const char* ClassName() const noexcept override { return "EOverflow"; }
};

class EIntError : public EExternal {
public:
  using EExternal::EExternal;
  const char* ClassName() const noexcept override { return "EIntError"; }
};

class EDivByZero : public EIntError {
public:
  EDivByZero() : EIntError("Division by zero") {}
  const char* ClassName() const noexcept override { return "EDivByZero"; }
};

// Memory management failures.
class EHeapException : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EHeapException"; }
};

class EOutOfMemory : public EHeapException {
public:
  EOutOfMemory() : EHeapException("Out of memory") {}
  const char* ClassName() const noexcept override { return "EOutOfMemory"; }
};

LAB_VARIANT_END
}  // namespace rtl
