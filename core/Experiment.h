// The settings of the experiment a build computes: which nodes it interpolates on, in which
// arithmetic, and which forms (core/Forms.h) it computes. The defaults are the exercise's:
// equidistant nodes, extended arithmetic, forms 1 and 2.
#pragma once

#include "core/Forms.h"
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

  bool Computes(FormId form) const { return forms.Has(form); }

  bool IsDefault() const {
    return nodes == NodeFamily::Equidistant && arithmetic == Arithmetic::Extended &&
           forms == kDefaultForms;
  }
  friend bool operator==(const Experiment&, const Experiment&) = default;
};

LAB_VARIANT_END
}  // namespace core
