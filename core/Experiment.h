// The settings of the experiment a build computes: which nodes it interpolates on, in which
// arithmetic, and which forms (core/Forms.h) it computes. The defaults are the exercise's:
// equidistant nodes, extended arithmetic, forms 1 and 2, the exercise's own function.
#pragma once

#include <memory>

#include "core/Forms.h"
#include "core/Formula.h"
#include "core/Interval.h"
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
  Single,    // IEEE binary32, every step rounded once
};
#pragma GCC diagnostic pop

struct Experiment {
  NodeFamily nodes = NodeFamily::Equidistant;
  Arithmetic arithmetic = Arithmetic::Extended;
  FormSet forms = kDefaultForms;  // never empty
  // The function interpolated; null is the exercise's built-in F (core/Funct.h).
  std::shared_ptr<const Formula> function;
  Interval interval;  // [0, 2] by default

  bool Computes(FormId form) const { return forms.Has(form); }

  bool IsDefault() const {
    return nodes == NodeFamily::Equidistant && arithmetic == Arithmetic::Extended &&
           forms == kDefaultForms && function == nullptr && interval.IsDefault();
  }
  // Two parses of the same text are the same function.
  friend bool operator==(const Experiment& a, const Experiment& b) {
    const bool sameFunction = a.function == nullptr || b.function == nullptr
                                  ? a.function == b.function
                                  : a.function->Text() == b.function->Text();
    return a.nodes == b.nodes && a.arithmetic == b.arithmetic && a.forms == b.forms &&
           sameFunction && a.interval == b.interval;
  }
};

LAB_VARIANT_END
}  // namespace core
