#include "core/ExactReference.h"

#include <arb.h>
#include <flint/flint.h>
#include <flint/fmpq.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "core/ArbNumbers.h"
#include "core/ExactRounding.h"
#include "core/ExtendedArb.h"
#include "core/FlintMemory.h"
#include "core/FormulaEval.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InputLimits.h"
#include "core/LagrangeSum.h"
#include "core/TruePolynomial.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/Exceptions.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN

using exact::kLevels;
using exact::kPrecisionP;
using exact::LagrangeSum;
using exact::Level;
using exact::PrepareTruePolynomial;
using exact::RoundBall;
using exact::RoundDifference;
using exact::RoundRational;
using exact::RoundUnbounded;
using exact::TrueAbscissa;
using exact::TrueF;
using exact::TruePrecision;

namespace {

// Distinct nodes make the weights finite; increasing ones are what both families are.
void CheckNodes(std::int32_t n, const TNodeArray& nodes) {
  for (std::int32_t i = 0; i <= n; ++i) {
    if (!rtl::IsFinite(nodes[i]) || (i > 0 && !(nodes[i - 1] < nodes[i])))
      throw rtl::EArgumentOutOfRangeException("The nodes must be finite and increasing");
  }
}

}  // namespace

struct ExactReference::Data {
  Data(std::int32_t degree, NodeFamily nodeFamily, std::shared_ptr<const Formula> f,
       const Interval& ends)
      : n(degree),
        family(nodeFamily),
        function(std::move(f)),
        interval(ends),
        nodes(degree + 1),
        values(degree + 1) {}

  // Not std::call_once: what Prepare throws would unwind through the C library's once, whose
  // cleanup needs to load the unwinder, which fails where memory is short, and aborts.
  const Level& LevelAt(int k) const {
    const auto i = static_cast<std::size_t>(k);
    if (const Level* level = ready[i].load(std::memory_order_acquire)) return *level;
    const std::lock_guard<std::mutex> hold(preparing[i]);
    if (!levels[i]) Prepare(k);  // what it throws leaves the level for the next call
    ready[i].store(levels[i].get(), std::memory_order_release);
    return *levels[i];
  }

  void Prepare(int k) const {
    const slong count = n + 1;
    auto level = std::make_unique<Level>(count, family);
    level->truePrec = basePrec << k;
    // At the last level P gets the bits of P*, its most.
    level->prec = k + 1 == kLevels ? level->truePrec : std::min(kPrecisionP << k, level->truePrec);
    const slong prec = level->prec;
    Arf diff;
    Arb t;
    for (slong i = 0; i < count; ++i) {
      arb_one(t.value);
      for (slong j = 0; j < count; ++j) {
        if (j == i) continue;
        arf_sub(diff.value, nodes[i], nodes[j], ARF_PREC_EXACT, ARF_RND_DOWN);
        arb_mul_arf(t.value, t.value, diff.value, prec);
      }
      arb_inv(t.value, t.value, prec);
      arb_mul_arf(level->wy[i], t.value, values[i], prec);
      CheckFlintMemory();
    }
    PrepareTruePolynomial(*level, n, family, interval, function.get());
    levels[static_cast<std::size_t>(k)] = std::move(level);
  }

  // P(x) exactly, by the Lagrange form in rationals: for the rare balls that straddle zero.
  void ExactP(fmpq_t result, const arf_t x) const {
    Fmpq q, term, factor, xq, a, b;
    arf_get_fmpq(xq.value, x);
    fmpq_zero(result);
    for (slong i = 0; i <= n; ++i) {
      arf_get_fmpq(term.value, values[i]);
      arf_get_fmpq(a.value, nodes[i]);
      for (slong j = 0; j <= n; ++j) {
        if (j == i) continue;
        arf_get_fmpq(b.value, nodes[j]);
        fmpq_sub(factor.value, xq.value, b.value);
        fmpq_mul(term.value, term.value, factor.value);
        fmpq_sub(factor.value, a.value, b.value);
        fmpq_div(term.value, term.value, factor.value);
      }
      fmpq_add(result, result, term.value);
      CheckFlintMemory();
    }
  }

  std::int32_t n;
  NodeFamily family;
  std::shared_ptr<const Formula> function;  // null for the built-in F
  exact::TrueInterval interval;             // the ends as typed, exactly
  slong basePrec = 0;
  ArfVector nodes;   // X[i], exactly
  ArfVector values;  // F(X[i]) as the build computes it, exactly
  mutable std::array<std::mutex, kLevels> preparing;
  mutable std::array<std::unique_ptr<Level>, kLevels> levels;      // under preparing
  mutable std::array<std::atomic<const Level*>, kLevels> ready{};  // once prepared
};

ExactReference::ExactReference(std::int32_t n)
    : ExactReference(n, NodeFamily::Equidistant, [n] {
        CheckDegree(n);
        rtl::EstablishFpuEnvironment();
        TNodeArray grid{};
        InitNodes(grid, n);
        return grid;
      }()) {}

ExactReference::ExactReference(std::int32_t n, NodeFamily family, const TNodeArray& roundedNodes,
                               const TNodeArray* nodeValues,
                               std::shared_ptr<const Formula> function, const Interval& interval) {
  CheckPositiveDegree(n);
  CheckNodes(n, roundedNodes);
  InstallFlintMemory();
  // Whichever thread prepares computes with FLINT too, and may end before it computes a sample.
  ReleaseFlintCachesAtThreadExit();
  rtl::EstablishFpuEnvironment();
  data_ = std::make_unique<Data>(n, family, function, interval);
  data_->basePrec = TruePrecision(family, n);
  for (std::int32_t i = 0; i <= n; ++i) {
    SetArf(data_->nodes[i], roundedNodes[i]);
    const Extended x = roundedNodes[i];
    SetArf(data_->values[i], nodeValues ? (*nodeValues)[i]
                             : function ? EvaluateFormula<rtl::CheckedArithmetic>(*function, x)
                                        : F(x));
  }
  CheckFlintMemory();
  // The first precision, which nearly every sample needs only.
  data_->LevelAt(0);
}

ExactReference::~ExactReference() = default;

std::int32_t ExactReference::Degree() const { return data_->n; }

NodeFamily ExactReference::Family() const { return data_->family; }

void ExactReference::PrepareLevels(int levels) const {
  ReleaseFlintCachesAtThreadExit();
  for (int k = 0; k < std::min(levels, kLevels); ++k) data_->LevelAt(k);
}

double ExactReference::Difference(Extended a, Extended b) {
  // Where the exact difference is zero the extended subtraction gives its sign (−0 − 0 is −0),
  // and where it has none (infinities, NaNs) its result.
  if (a == b || !rtl::IsFinite(a) || !rtl::IsFinite(b)) return static_cast<double>(a - b);
  InstallFlintMemory();
  ReleaseFlintCachesAtThreadExit();
  Arf af, bf;
  SetArf(af.value, a);
  SetArf(bf.value, b);
  Arf d;
  arf_sub(d.value, af.value, bf.value, ARF_PREC_EXACT, ARF_RND_DOWN);
  const double difference = arf_get_d(d.value, ARF_RND_NEAR);
  CheckFlintMemory();
  return difference;
}

SampleErrors ExactReference::Errors(Extended x, Extended l1, Extended l2) const {
  const SampleErrors errors = ErrorsOf(x, {l1, l2, l2}, kDefaultForms);
  CheckFlintMemory();
  return errors;
}

SampleErrors ExactReference::Errors(Extended x, Extended l1, Extended l2, Extended l3) const {
  const SampleErrors errors = ErrorsOf(x, {l1, l2, l3}, FormSet::All());
  CheckFlintMemory();
  return errors;
}

SampleErrors ExactReference::Errors(Extended x, FormSet forms,
                                    const Extended (&l)[kForms.size()]) const {
  const SampleErrors errors = ErrorsOf(x, l, forms);
  CheckFlintMemory();
  return errors;
}

SampleErrors ExactReference::ErrorsOf(Extended x, const Extended (&l)[kForms.size()],
                                      FormSet forms) const {
  ReleaseFlintCachesAtThreadExit();
  const Data& d = *data_;
  const slong count = d.n + 1;
  Arf xf;
  std::array<Arf, kForms.size()> lf;
  SetArf(xf.value, x);
  for (const FormDescriptor& form : forms) SetArf(lf[IndexOf(form.id)].value, l[IndexOf(form.id)]);

  // The exact differences from the program's nodes, and whether x is one of them.
  ArfVector diffs(count);
  slong node = -1;
  for (slong i = 0; i < count; ++i) {
    arf_sub(diffs[i], xf.value, d.nodes[i], ARF_PREC_EXACT, ARF_RND_DOWN);
    if (arf_is_zero(diffs[i])) node = i;
  }
  TrueAbscissa onTrueNodes(xf.value, d.n, d.family, d.interval);

  SampleErrors errors{};
  const std::array<UnboundedDouble*, kForms.size()> formErrors{&errors.form1, &errors.form2,
                                                               &errors.form3};
  const std::array<UnboundedDouble*, kForms.size()> totals{&errors.total1, &errors.total2,
                                                           &errors.total3};
  bool methodDone = false, dataDone = false;
  std::array<bool, kForms.size()> formDone{};
  std::array<bool, kForms.size()> totalDone{};
  for (const FormDescriptor& form : kForms) {
    formDone[IndexOf(form.id)] = !forms.Has(form.id);
    totalDone[IndexOf(form.id)] = !forms.Has(form.id);
  }
  if (node >= 0) {
    // P(X[q]) = F(X[q]) exactly.
    for (const FormDescriptor& form : forms) {
      const std::size_t f = IndexOf(form.id);
      *formErrors[f] = RoundDifference(lf[f].value, d.values[node]);
      formDone[f] = true;
    }
  }
  if (onTrueNodes.IsTrueNode()) {
    errors.method = {};  // P*(t_j) = F*(t_j)
    methodDone = true;
  }
  const auto allDone = [&] {
    const auto done = [](bool isDone) { return isDone; };
    return methodDone && dataDone && std::all_of(formDone.begin(), formDone.end(), done) &&
           std::all_of(totalDone.begin(), totalDone.end(), done);
  };

  Arb xb, fTrue, p, pTrue, diff;
  arb_set_arf(xb.value, xf.value);
  for (int k = 0; k < kLevels; ++k) {
    if (k > 0) CheckFlintMemory();  // before the next level, which may have to be prepared
    const Level& level = d.LevelAt(k);
    const slong prec = level.prec;
    const slong truePrec = level.truePrec;
    TrueF(fTrue.value, xb.value, truePrec, d.function.get());
    onTrueNodes.TrueP(pTrue.value, fTrue.value, xb.value, level);
    if (node >= 0) {
      arb_set_arf(p.value, d.values[node]);
    } else {
      LagrangeSum(p.value, level.wy, diffs, count, prec);
    }

    if (!methodDone) {
      arb_sub(diff.value, fTrue.value, pTrue.value, truePrec);
      methodDone = RoundBall(diff.value, errors.method);
    }
    if (!dataDone) {
      arb_sub(diff.value, p.value, pTrue.value, truePrec);
      dataDone = RoundBall(diff.value, errors.data);
    }
    for (std::size_t f = 0; f < kForms.size(); ++f) {
      if (formDone[f]) continue;
      arb_sub_arf(diff.value, p.value, lf[f].value, prec);
      arb_neg(diff.value, diff.value);
      formDone[f] = RoundBall(diff.value, *formErrors[f]);
    }
    // L − F*: at x = 0 the ball of F* is an exact 0, and the whole error L itself.
    for (std::size_t f = 0; f < kForms.size(); ++f) {
      if (totalDone[f]) continue;
      arb_sub_arf(diff.value, fTrue.value, lf[f].value, truePrec);
      arb_neg(diff.value, diff.value);
      totalDone[f] = RoundBall(diff.value, *totals[f]);
    }
    if (allDone()) return errors;
    if (k + 1 == kLevels) {
      // Still straddling zero after all the doublings: the form errors are rational and are
      // settled exactly; the others involve square roots (and cosines) and keep their midpoints,
      // the whole errors too.
      if (!std::all_of(formDone.begin(), formDone.end(), [](bool isDone) { return isDone; })) {
        Fmpq exact, lq, e;
        d.ExactP(exact.value, xf.value);
        for (std::size_t f = 0; f < kForms.size(); ++f) {
          if (formDone[f]) continue;
          arf_get_fmpq(lq.value, lf[f].value);
          fmpq_sub(e.value, lq.value, exact.value);
          *formErrors[f] = RoundRational(e.value);
        }
      }
      if (!methodDone) {
        arb_sub(diff.value, fTrue.value, pTrue.value, truePrec);
        errors.method = RoundUnbounded(arb_midref(diff.value));
      }
      if (!dataDone) {
        arb_sub(diff.value, p.value, pTrue.value, truePrec);
        errors.data = RoundUnbounded(arb_midref(diff.value));
      }
      for (std::size_t f = 0; f < kForms.size(); ++f) {
        if (totalDone[f]) continue;
        arb_sub_arf(diff.value, fTrue.value, lf[f].value, truePrec);
        arb_neg(diff.value, diff.value);
        *totals[f] = RoundUnbounded(arb_midref(diff.value));
      }
    }
  }
  return errors;
}

LAB_VARIANT_END
}  // namespace core
