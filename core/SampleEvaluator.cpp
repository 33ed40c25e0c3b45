/*
 * Gives F and the forms as extended numbers, whatever format computes them. The constructor picks
 * FormatOf<T> once from the experiment's arithmetic; afterwards Evaluate, EvaluateAtNode and
 * Sample each forward to it through a virtual call. Abscissae and steps are converted to T on the
 * way in, values to Extended on the way out. The grids and node values are copied at construction,
 * so reading them needs no dispatch.
 */
#include "core/SampleEvaluator.h"

#include "core/FormatEvaluator.h"
#include "core/NodeFamilies.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"

namespace core {
LAB_VARIANT_BEGIN

// The evaluator of one format behind the extended interface.
class SampleEvaluator::Format {
public:
  virtual ~Format() = default;
  virtual Values Evaluate(Extended x) const = 0;
  virtual Values EvaluateAtNode(std::int32_t q) const = 0;
  virtual Point Sample(std::int32_t r, std::int32_t q, Extended formatStep) const = 0;
};

namespace {

template <class T>
class FormatOf final : public SampleEvaluator::Format {
public:
  FormatOf(std::int32_t n, const Experiment& experiment)
      : evaluator_(n, experiment), onSampleGrid_(DescriptorOf(experiment.nodes).sampleGrid) {}

  const FormatEvaluator<T>& Evaluator() const { return evaluator_; }

  SampleEvaluator::Values Evaluate(Extended x) const override {
    return Carriers(evaluator_.Evaluate(NumberFormat<T>::FromCarrier(x)));
  }

  SampleEvaluator::Values EvaluateAtNode(std::int32_t q) const override {
    if constexpr (std::is_same_v<T, Extended>) {
      const Extended f = evaluator_.NodeValues()[q];
      const Extended zero = rtl::ToExtended(0);
      const Extended q2 = evaluator_.Denominators()[q];
      // Not shortened to f, since the two roundings need not cancel: in three decimal digits 9.95
      // * 0.111 gives 1.10, and 1.10 / 0.111 gives 9.91. The literal form 2 rounds the same way.
      const Extended form2 = evaluator_.Computes(FormId::Form2) ? (f * q2) / q2 : zero;
      return {f, evaluator_.Computes(FormId::Form1) ? f : zero, form2,
              evaluator_.Computes(FormId::Barycentric) ? f : zero};
    } else {
      return Carriers(evaluator_.Evaluate(evaluator_.NodeGrid()[q]));
    }
  }

  SampleEvaluator::Point Sample(std::int32_t r, std::int32_t q,
                                Extended formatStep) const override {
    if constexpr (std::is_same_v<T, Extended>) {
      const Extended node = evaluator_.SampleGrid()[q];
      // For r = 0 and an infinite h the product is a NaN, so x equals no node and the general
      // evaluation is taken.
      const Extended x = rtl::ToExtended(r) * formatStep + node;
      // On nodes that are the samples' grid every m-th sample lies on a node (unless h is not
      // finite), where the forms are known.
      const bool atNode = r == 0 && x == node && onSampleGrid_;
      return {x, atNode ? EvaluateAtNode(q) : Evaluate(x)};
    } else {
      // Clearing first keeps faults of earlier work out of this sample. What the sample raised is
      // then passed on to the flags the caller reads for every format; those are not cleared here,
      // so that is left to the caller.
      rtl::ClearIeeeFlags();
      const SampleEvaluator::Point point = SampleUnchecked(r, q, formatStep);
      rtl::NoteFpuFaults(rtl::RaisedIeeeFaults());
      return point;
    }
  }

private:
  static SampleEvaluator::Values Carriers(const typename FormatEvaluator<T>::Values& v) {
    using Format = NumberFormat<T>;
    return {Format::Carrier(v.f), Format::Carrier(v.form1), Format::Carrier(v.form2),
            Format::Carrier(v.form3)};
  }

  // Out of line, so that the flags read around the call cover exactly its arithmetic.
  [[gnu::noinline]] SampleEvaluator::Point SampleUnchecked(std::int32_t r, std::int32_t q,
                                                           Extended formatStep) const {
    using A = typename NumberFormat<T>::Plain;
    const T h = NumberFormat<T>::FromCarrier(formatStep);
    // Two roundings, product and then sum. In float r itself converts exactly only up to 2^24 =
    // 16777216.
    const T x = A::Add(A::Mul(static_cast<T>(r), h), evaluator_.SampleGrid()[q]);
    return {NumberFormat<T>::Carrier(x), Carriers(evaluator_.Evaluate(x))};
  }

  FormatEvaluator<T> evaluator_;
  bool onSampleGrid_;
};

// The format's arrays as extended numbers, each exactly.
template <class T>
void CopyCarriers(const NodeArrayOf<T>& from, std::int32_t n, TNodeArray& to) {
  // Entries past n keep the zeros the members are initialized with.
  for (std::int32_t i = 0; i <= n; ++i) to[i] = NumberFormat<T>::Carrier(from[i]);
}

}  // namespace

SampleEvaluator::SampleEvaluator(std::int32_t n, const Experiment& experiment) {
  VisitArithmetic(experiment.arithmetic, [&]<class T>(FormatTag<T>) {
    auto format = std::make_unique<const FormatOf<T>>(n, experiment);
    // The copies must precede the move below, which leaves format null. If preparing the format
    // throws, the constructor ends before format_ is set.
    CopyCarriers(format->Evaluator().NodeGrid(), n, nodes_);
    CopyCarriers(format->Evaluator().SampleGrid(), n, sampleGrid_);
    CopyCarriers(format->Evaluator().NodeValues(), n, fAtNodes_);
    format_ = std::move(format);
  });
}

// Defined here because the header only declares Format, and destroying the unique_ptr needs the
// complete type.
SampleEvaluator::~SampleEvaluator() = default;

SampleEvaluator::Values SampleEvaluator::Evaluate(Extended x) const { return format_->Evaluate(x); }

SampleEvaluator::Values SampleEvaluator::EvaluateAtNode(std::int32_t q) const {
  return format_->EvaluateAtNode(q);
}

SampleEvaluator::Point SampleEvaluator::Sample(std::int32_t r, std::int32_t q,
                                               Extended formatStep) const {
  return format_->Sample(r, q, formatStep);
}

LAB_VARIANT_END
}  // namespace core
