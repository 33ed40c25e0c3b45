/*
 * Repeats one sample's computation with the literal algorithm so that its floating-point fault
 * surfaces as an exception. The function value comes first, then the selected forms in the set's
 * order, and the first step to throw decides the error. Results are discarded, as only the
 * exception matters.
 */
#include "tools/LiteralFault.h"

#include <type_traits>

#include "core/Funct.h"
#include "core/NumberFormat.h"
#include "core/PLag.h"
#include "core/TestFunction.h"
#include "rtl/CheckedArithmetic.h"
#include "rtl/IeeeArithmetic.h"

namespace tools {

void RaiseLiteralFault(std::int32_t n, const core::Experiment& experiment,
                       const core::SampleErrorLine& line) {
  const core::Formula* function = experiment.function.get();
  if (experiment.arithmetic != core::Arithmetic::Extended) {
    core::VisitArithmetic(experiment.arithmetic, [&]<class T>(core::FormatTag<T>) {
      // For Extended this body is discarded at compile time, so the templates inside are not
      // instantiated with it here; that format is handled after the return.
      if constexpr (!std::is_same_v<T, core::Extended>) {
        // The sample's abscissa is a number of the format there, which roundedX holds exactly.
        const auto x = static_cast<T>(line.roundedX);
        static_cast<void>(core::FOf<rtl::CheckedIeeeArithmetic<T>>(experiment, x));
        for (const core::FormDescriptor& form : experiment.forms)
          static_cast<void>(core::LiteralFormIn<T>(form.id, experiment.nodes, n, x, function,
                                                   experiment.interval));
      }
    });
    return;
  }
  const core::Extended f =
      function ? core::FOf<rtl::CheckedArithmetic>(experiment, line.x) : core::F(line.x);
  // A value such as 1e400 fits the extended format but exceeds the largest double, about 1.8e308,
  // so the conversion is a step of its own.
  static_cast<void>(rtl::CheckedToDouble(f));
  for (const core::FormDescriptor& form : experiment.forms) {
    switch (form.id) {
      case core::FormId::Form1:
        static_cast<void>(
            core::Lagrange1On(experiment.nodes, n, line.x, function, experiment.interval));
        break;
      case core::FormId::Form2:
        static_cast<void>(
            core::Lagrange2On(experiment.nodes, n, line.x, function, experiment.interval));
        break;
      case core::FormId::Barycentric:
        static_cast<void>(
            core::Barycentric(n, line.x, experiment.nodes, function, experiment.interval));
        break;
    }
  }
}

}  // namespace tools
