// The program's errors as Python's exceptions, with the messages lagrange-sample prints.
#pragma once

#include <pybind11/pybind11.h>

namespace pylab {

// Registers the translation for the module's functions: the floating-point faults as
// FloatingPointError (a division by zero as ZeroDivisionError), wrong arguments as ValueError,
// memory as MemoryError, any other error of the program as RuntimeError. Whatever a function
// throws becomes one of them: nothing reaches the interpreter as a C++ exception.
void RegisterFaultTranslation();

}  // namespace pylab
