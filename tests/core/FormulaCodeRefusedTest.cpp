// Where the system refuses to make memory executable (a hardened kernel, a policy), a formula
// gets no machine code and is interpreted, with the same values: mprotect here refuses every
// request for executable memory.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaEval.h"
#include "core/NumberFormat.h"
#include "rtl/FpuFlags.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/FormatBits.h"
#include "tests/support/FormulaReference.h"

extern "C" int mprotect(void* address, std::size_t length, int protection) {
  if ((protection & PROT_EXEC) != 0) {
    errno = EACCES;
    return -1;
  }
  return static_cast<int>(syscall(SYS_mprotect, address, length, protection));
}

namespace {

TEST(FormulaCodeRefused, LeavesTheFormulaInterpretedWithTheSameBits) {
  rtl::EstablishFpuEnvironment();
  const std::string text = "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))";
  const core::Formula formula = core::Formula::Parse(text);
  EXPECT_EQ(formula.Code(), nullptr);
  const std::vector<double> x = {0.0, 0.25, 1.0, 1.999, 2.0};
  std::vector<double> y(x.size());
  using A = core::NumberFormat<double>::Plain;
  core::EvaluateFormulaAt<A>(formula, x.data(), static_cast<std::int64_t>(x.size()), y.data());
  for (std::size_t k = 0; k < x.size(); ++k) {
    const std::string expected =
        testing_support::Bits(testing_support::ReferenceFormulaAt<double>(text, x[k]));
    EXPECT_EQ(testing_support::Bits(core::FastFormulaAt<A>(formula, x[k])), expected);
    EXPECT_EQ(testing_support::Bits(y[k]), expected);
    const core::Extended e = rtl::ExtendedOfDouble(x[k]);
    EXPECT_EQ(testing_support::Bits(core::FastFormulaAt<rtl::PlainArithmetic>(formula, e)),
              testing_support::Bits(testing_support::ReferenceFormulaAt<core::Extended>(text, e)));
  }
}

}  // namespace
