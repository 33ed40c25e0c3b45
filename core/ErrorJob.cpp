#include "core/ErrorJob.h"

#include "core/NodeFamilies.h"
#include "core/SampleEvaluator.h"
#include "rtl/Extended.h"
#include "rtl/FpuFlags.h"

namespace core {
LAB_VARIANT_BEGIN
namespace {

// Out of line, so that the fault flags read around the call cover exactly its arithmetic.
[[gnu::noinline]] void ComputeValues(const Build& build, const ExactReference& reference,
                                     std::int64_t k, SampleErrorLine& line) {
  const SampleValues values = build.Sample(k);
  line.x = values.x;
  line.roundedX = static_cast<double>(values.x);
  line.f = static_cast<double>(values.f);
  if (rtl::RaisedFpuFaults() != 0) return;
  const FormSet forms = build.experiment.forms;
  line.errors = reference.Errors(values.x, forms, {values.form1, values.form2, values.form3});
  line.forms = forms.Has(FormId::Form1) && forms.Has(FormId::Form2)
                   ? ExactReference::Difference(values.form1, values.form2)
                   : 0.0;
}

// The reference of the build's nodes. That of the samples' grid takes its nodes in exact rationals,
// which is both exact and the fastest; other nodes are taken as the evaluator has them, and in an
// IEEE arithmetic (whose nodes and F there are numbers of its format, carried exactly as extended
// ones) the node values too.
std::unique_ptr<const ExactReference> ReferenceOf(const Build& build) {
  if (build.experiment.function) {
    // A formula's node values are taken as the evaluator computed them, in every arithmetic.
    const SampleEvaluator& evaluator = build.Evaluator();
    return std::make_unique<const ExactReference>(
        build.degree, build.experiment.nodes, evaluator.NodeGrid(), &evaluator.NodeValues(),
        build.experiment.function, build.experiment.interval);
  }
  if (build.experiment.arithmetic != Arithmetic::Extended) {
    const SampleEvaluator& evaluator = build.Evaluator();
    return std::make_unique<const ExactReference>(build.degree, build.experiment.nodes,
                                                  evaluator.NodeGrid(), &evaluator.NodeValues(),
                                                  nullptr, build.experiment.interval);
  }
  if (DescriptorOf(build.experiment.nodes).sampleGrid && build.experiment.interval.IsDefault()) {
    return std::make_unique<const ExactReference>(build.degree);
  }
  return std::make_unique<const ExactReference>(build.degree, build.experiment.nodes,
                                                build.Evaluator().NodeGrid(), nullptr, nullptr,
                                                build.experiment.interval);
}

}  // namespace

void ComputeErrorLine(const Build& build, const ExactReference& reference, std::int64_t k,
                      SampleErrorLine& line) {
  rtl::ClearFpuFlags();
  line.faulted = false;
  ComputeValues(build, reference, k, line);
  line.faulted = rtl::RaisedFpuFaults() != 0;
}

std::unique_ptr<const ErrorJob> PrepareErrorJob(const std::function<Build(std::int32_t)>& prepare,
                                                std::int32_t index) {
  auto job = std::make_unique<ErrorJob>();
  job->build = prepare(index);
  static_cast<void>(job->build.Evaluator());  // a fault in its preparation
  job->reference = ReferenceOf(job->build);
  // Here rather than in the middle of the job's samples, where the other threads would wait for
  // it instead of working on other jobs.
  job->reference->PrepareLevels(2);
  return job;
}

LAB_VARIANT_END
}  // namespace core
