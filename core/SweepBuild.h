// The build of one degree of the sweep over the degrees (core/ErrorSweep.h). Defined alone in
// core/SweepBuild.cpp: a program that defines SweepBuild() itself (the tests, to give a degree a
// build that faults) links its own, and that object file is then not taken from the library.
#pragma once

#include <cstdint>

#include "core/Build.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// BuildOfDegree(n, perInterval, experiment).
Build SweepBuild(std::int32_t n, std::int32_t perInterval, const Experiment& experiment);

LAB_VARIANT_END
}  // namespace core
