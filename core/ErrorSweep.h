// The sweep over the degrees: for every degree n = 1 .. N of a build, with its m, the largest
// absolute values of the errors (core/ExactReference.h) and of L1 − L2 over the n·m + 1
// samples of the build of degree n. The headless sampler (lagrange-sample --sweep) and the errors
// window both compute it here, with the loop of core/ErrorLoop.h: several degrees are in flight
// at once and come out in order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/UnboundedDouble.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct ErrorMaxima {
  UnboundedDouble method;
  UnboundedDouble data;
  UnboundedDouble form1;
  UnboundedDouble form2;
  UnboundedDouble form3;  // 0 where the samples have no barycentric form
  double forms = 0.0;     // L1 − L2: a multiple of the extended units near F, far above 1e-308
                          // (0 without both forms)
  // The first sample, in order, where the sampling faults: the maxima are then those of the
  // samples before it. The literal algorithm throws there.
  std::optional<SampleErrorLine> fault;

  const UnboundedDouble& Form(FormId id) const {
    return id == FormId::Form1 ? form1 : id == FormId::Form2 ? form2 : form3;
  }
};

// For n = 1 .. build.degree, in order, hands onDegree the maxima of BuildOfDegree(n, m,
// build.experiment) over its samples (form 3's too when the experiment computes it), exact zeros
// included; after a degree with a fault it stops. onSamples, when given, hears after each block how
// many samples it held (up to the fault). Nothing for a build without samples. Returns false once
// options.cancel is set. Throws what the builds of the degrees and ExactReference throw, after the
// degrees before.
bool SweepErrorMaxima(const Build& build, const ErrorRunOptions& options,
                      const std::function<void(std::int32_t n, const ErrorMaxima&)>& onDegree,
                      const std::function<void(std::int64_t)>& onSamples = {});

// The samples of all the degrees of the sweep of build, for a progress display.
std::int64_t SweepSamples(const Build& build);

LAB_VARIANT_END
}  // namespace core
