// The error modes in a sampler built without the exact reference: they say so and end with
// status 1, like any other error.
#include "rtl/Exceptions.h"
#include "tools/ErrorSampler.h"

namespace tools {
namespace {

[[noreturn]] void Missing() {
  throw rtl::Exception("This lagrange-sample was built without Arb, which the exact errors need");
}

}  // namespace

void WriteSampleErrors(const core::Build&, unsigned, std::FILE*, bool) { Missing(); }

void WriteErrorMaxima(const core::Build&, unsigned, std::FILE*) { Missing(); }

void WriteLebesgueFunction(const core::Build&, unsigned, std::FILE*) { Missing(); }

}  // namespace tools
