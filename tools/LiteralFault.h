// Where the exact errors' sampling meets a floating-point fault, the literal algorithm of the
// experiment tells which: it is run at that sample and throws its error. The sampler and the
// Python module both report a fault so.
#pragma once

#include <cstdint>

#include "core/ErrorLoop.h"
#include "core/Experiment.h"

namespace tools {

// Throws the fault the literal algorithm of degree n meets at the line's sample.
void RaiseLiteralFault(std::int32_t n, const core::Experiment& experiment,
                       const core::SampleErrorLine& line);

}  // namespace tools
