/*
 * Turns a C++ exception that leaves a bound function into a Python one. pybind11 hands it to
 * Translate as an exception_ptr, which rethrows it to learn its type, asks ProgramErrorOf for the
 * program's error in it and picks the Python class by dynamic_cast. What yields no such error is
 * thrown on, so that pybind11 tries its next translator.
 */
#include "python/Faults.h"

#include <exception>
#include <new>
#include <string>

#include "core/Formula.h"
#include "core/Interval.h"
#include "rtl/ErrorReport.h"
#include "rtl/Exceptions.h"
#include "tools/SampleOptions.h"

namespace pylab {
namespace {

// The Python exception an error of the program stands for.
PyObject* ExceptionTypeOf(const rtl::Exception& error) {
  // The first match wins, so these tests stay ahead of EMathError: a zero divide that is also an
  // EMathError would otherwise come out as FloatingPointError.
  if (dynamic_cast<const rtl::EZeroDivide*>(&error) != nullptr ||
      dynamic_cast<const rtl::EDivByZero*>(&error) != nullptr) {
    return PyExc_ZeroDivisionError;
  }
  if (dynamic_cast<const rtl::EMathError*>(&error) != nullptr) return PyExc_FloatingPointError;
  if (dynamic_cast<const rtl::EHeapException*>(&error) != nullptr) return PyExc_MemoryError;
  if (dynamic_cast<const tools::UsageError*>(&error) != nullptr ||
      dynamic_cast<const rtl::EConvertError*>(&error) != nullptr ||
      dynamic_cast<const rtl::EArgumentException*>(&error) != nullptr ||
      dynamic_cast<const core::EFormulaError*>(&error) != nullptr ||
      dynamic_cast<const core::EIntervalError*>(&error) != nullptr) {
    return PyExc_ValueError;
  }
  return PyExc_RuntimeError;
}

void Translate(std::exception_ptr pointer) {
  if (!pointer) return;
  try {
    std::rethrow_exception(pointer);
  } catch (const std::exception& error) {
    const rtl::Exception* reported = rtl::ProgramErrorOf(error);
    if (reported == nullptr) throw;  // pybind11's own, and its default for the rest
    // The sampler's message, its full stop included.
    const std::string message = rtl::DisplayText(reported->Message());
    PyErr_SetString(ExceptionTypeOf(*reported), message.c_str());
  }
}

}  // namespace

void RegisterFaultTranslation() { pybind11::register_exception_translator(&Translate); }

}  // namespace pylab
