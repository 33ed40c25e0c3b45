// A build as a value: its inputs N and m, the step h, the number of samples and the evaluator
// prepared for its degree, shared by the window, the headless sampler and the error sweep, so
// that a sample is computed in one place. Copies are cheap: the evaluator is shared.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "core/Experiment.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

class SampleEvaluator;

// Sample k of a build: the abscissa and F and the forms there, extended.
struct SampleValues {
  Extended x;
  Extended f;
  Extended form1;  // Lagrange1(N, x)
  Extended form2;  // Lagrange2(N, x)
  Extended form3;  // Barycentric(N, x); each form 0 when the experiment leaves it out

  Extended Form(FormId id) const {
    return id == FormId::Form1 ? form1 : id == FormId::Form2 ? form2 : form3;
  }
};

struct Build {
  std::int32_t degree;             // N
  std::int32_t pointsPerInterval;  // m
  Extended step;                   // h = (b − a) / (N*m), as PrepareSampling returns it
  std::int64_t samples;            // N*m + 1, or 0 when N*m is negative
  // Prepared when there are samples; empty when there are none or when the preparation met a
  // floating-point fault, which `fault` then holds (the literal algorithm meets it in its first
  // evaluation).
  std::shared_ptr<const SampleEvaluator> evaluator;
  std::exception_ptr fault;
  Experiment experiment;  // the nodes and forms the evaluator computes
  // The step in the experiment's arithmetic, as an extended number: h itself in extended,
  // (b − a) / (N*m) rounded once to the format in the IEEE ones (FormatSamplingStep).
  Extended formatStep = rtl::ToExtended(0);

  // x = (k mod m)·h + X[k div m] with X the evaluator's sample grid (that of InitNodes, bit for
  // bit, whatever the nodes; in an IEEE arithmetic the grid and step of its format, every step in
  // the format, the values converted exactly), and the values there: on equidistant nodes in
  // extended at a node (k mod m = 0 and x = X[q]) those of EvaluateAtNode, elsewhere those of
  // Evaluate. Unchecked: a fault shows only in the floating-point flags (rtl/FpuFlags.h). Needs
  // the evaluator and 0 <= k < samples.
  SampleValues Sample(std::int64_t k) const;

  // The curves the sampling hands a point of for each sample: F and the experiment's forms.
  int Curves() const { return 1 + experiment.forms.Count(); }
  // The points the sampling hands over.
  std::int64_t Points() const { return Curves() * samples; }

  // The evaluator; rethrows `fault` when there is none.
  const SampleEvaluator& Evaluator() const;
};

// The build of inputs the caller has checked, with the step as given (tests pass steps that no
// build uses, to reach faults). Prepares the evaluator when there are samples. Chebyshev nodes in
// a build without Arb raise rtl::Exception (InitChebyshevNodes).
Build MakeBuild(std::int32_t n, std::int32_t perInterval, Extended h,
                const Experiment& experiment = {});

// The build of degree n (1 to 1000) with perInterval (> 0, n·perInterval in the 32-bit range),
// as the sweep over the degrees needs it. The step is SamplingStep's.
Build BuildOfDegree(std::int32_t n, std::int32_t perInterval, const Experiment& experiment = {});

// Reads m from mText and then N from nText (rtl::StrToInt), so that an m that is not an integer is
// reported before any fault of N's. Then refuses what CheckSamplingInputs refuses and an interval
// the experiment's format cannot hold (EIntervalError), runs PrepareSampling, and makes the build
// with the step it returns.
Build PrepareBuild(std::string_view nText, std::string_view mText,
                   const Experiment& experiment = {});

LAB_VARIANT_END
}  // namespace core
