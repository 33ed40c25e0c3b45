// The errors of every sample of a build against the exact reference (core/ExactReference.h), as
// CSV lines "k,x,F,method,data,form1,form2" (with ",form3" when the build computes the
// barycentric form, and the whole errors ",total1,total2[,total3]" when asked for), or their
// largest values per degree, on the nodes of the build's experiment.
#pragma once

#include <cstdio>

#include "core/Build.h"

namespace tools {

// Writes the header, flushed before the computation starts, and one line per sample
// k = 0 .. N*m, in order, computed on `threads` threads (0: as many as the work pays for) by
// core/ErrorLoop.h. x and F as the sampling hands them over, everything with 17 significant
// digits; withTotals, the forms' whole errors L − F* last. Throws rtl::Exception when the
// computation faults, as the literal algorithm does, after writing the lines before it, or when
// the stream fails.
void WriteSampleErrors(const core::Build& build, unsigned threads, std::FILE* out,
                       bool withTotals = false);

// The sweep: the header n,method,data,form1,form2,forms, flushed at once, and, for every
// degree n = 1 .. N of the build (its m and experiment), one line of the largest absolute values
// over the n*m + 1 samples of a build of degree n: of the four errors (and form3 after form2 when
// the build computes the barycentric form) and of L1 − L2 (exact, rounded once). Only the header
// when the build has no samples. Faults and output errors as WriteSampleErrors: the lines of the
// degrees before the one that faults are written, and the literal algorithm's error names it.
void WriteErrorMaxima(const core::Build& build, unsigned threads, std::FILE* out);

// The Lebesgue function of the build's nodes at its samples (core/Lebesgue.h): the header
// k,x,lambda, flushed at once, a line per sample and "# Lambda = <Λ> at x = <x>" last. Faults and
// output errors as WriteSampleErrors.
void WriteLebesgueFunction(const core::Build& build, unsigned threads, std::FILE* out);

}  // namespace tools
