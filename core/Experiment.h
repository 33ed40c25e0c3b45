// The settings of the experiment a build computes: which nodes it interpolates on, in which
// arithmetic, and whether the barycentric form is computed beside forms 1 and 2. The defaults are
// the exercise's: equidistant nodes, extended arithmetic, forms 1 and 2 only.
#pragma once

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

enum class NodeFamily {
  Equidistant,  // X[i] = i·(2/N), X[N] = 2
  Chebyshev,    // X[j] = 1 − cos(jπ/N), the nearest number of the format to the exact value
};

// Beside core::Extended, the type: GCC takes the scoped enumerator for a shadowing declaration.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Arithmetic {
  Extended,  // x87 80-bit extended (or its software twin)
  Double,    // IEEE binary64, every step rounded once
};
#pragma GCC diagnostic pop

struct Experiment {
  NodeFamily nodes = NodeFamily::Equidistant;
  Arithmetic arithmetic = Arithmetic::Extended;
  bool barycentric = false;  // the third form, P = Σ t_j·Y[j] / Σ t_j with t_j = w_j / (x − X[j])

  bool IsDefault() const {
    return nodes == NodeFamily::Equidistant && arithmetic == Arithmetic::Extended && !barycentric;
  }
  friend bool operator==(const Experiment&, const Experiment&) = default;
};

LAB_VARIANT_END
}  // namespace core
