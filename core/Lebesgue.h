// The Lebesgue function of a build's nodes X[0..N], exactly the numbers its evaluator computes:
// λ(x) = Σ_j |ℓ_j(x)| with ℓ_j the Lagrange basis polynomials, and the Lebesgue constant Λ, its
// largest value. It bounds what an error of the data does to the interpolant: |P(x) − P̃(x)| is
// at most λ(x)·max|δY|, so that it tells why the interpolants on equidistant nodes swing at the
// ends (Λ ≈ 1.1·10^4 at N = 20) and those on Chebyshev points do not (Λ ≈ 2.9).
//
// λ is computed in ball arithmetic from the nodes taken as the exact rationals they are and
// rounded once to the nearest double, by the barycentric form: with w_j = 1/Π_{k≠j}(X[j] − X[k])
// and ℓ(x) = Π_k (x − X[k]), Σ_j w_j/(x − X[j]) = 1/ℓ(x), so that
//
//   λ(x) = Σ_j |w_j/(x − X[j])| / |Σ_j w_j/(x − X[j])| = |ℓ(x)| · Σ_j |w_j| / |x − X[j]|,
//
// a sum of positive terms that loses no bits to cancellation: O(N) per abscissa. At a node it is
// exactly 1.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/Build.h"
#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Prepared once per set of nodes (the weights, at each precision when first needed); thread-safe.
class LebesgueFunction {
public:
  // X[0..n], n from 1 to 1000, finite and strictly increasing (EArgumentOutOfRangeException
  // otherwise). Where memory runs out, here or in At, throws rtl::EOutOfMemory.
  LebesgueFunction(std::int32_t n, const TNodeArray& nodes);
  ~LebesgueFunction();
  LebesgueFunction(const LebesgueFunction&) = delete;
  LebesgueFunction& operator=(const LebesgueFunction&) = delete;

  // λ(x) for a finite x, rounded once to the nearest double.
  double At(Extended x) const;

private:
  struct Data;
  std::unique_ptr<Data> data_;
};

// λ at one sample of a build.
struct LebesgueLine {
  double x;       // the sample's abscissa as the sampling hands it over
  double lambda;  // λ there
};

// The Lebesgue constant over samples: the largest λ and the first x where it is reached.
struct LebesgueMaximum {
  double lambda = 0.0;
  double x = 0.0;
  void Take(const LebesgueLine& line) {
    if (line.lambda > lambda) lambda = line.lambda, x = line.x;
  }
};

// λ at every sample of the build (x = build.Sample(k).x, on the build's node grid), computed on
// the ordered worker pool (threads 0: as many as the work pays for) and handed to deliver on the
// calling thread in order of k; deliver returns false to end the run. Once cancel is set no
// block is handed over any more and the run returns false. Memory faults as the error runs
// (core/ErrorLoop.h): a thread that runs out gives its work back; only the last one's throws
// rtl::EOutOfMemory. The build's preparation fault is rethrown.
bool RunLebesgueBlocks(
    const Build& build, unsigned threads, const std::atomic<bool>* cancel,
    const std::function<bool(std::int64_t first, std::span<const LebesgueLine>)>& deliver);

// The CSV lagrange-sample --lebesgue writes: "k,x,lambda", a line per sample with 17
// significant digits, and "# Lambda = <Λ> at x = <x>" last.
std::string LebesgueCsvHeader();
void AppendLebesgueCsvLine(std::string& text, std::int64_t k, const LebesgueLine& line);
void AppendLebesgueCsvMaximum(std::string& text, const LebesgueMaximum& maximum);

LAB_VARIANT_END
}  // namespace core
