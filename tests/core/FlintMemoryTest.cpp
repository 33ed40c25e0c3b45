// Memory running out inside Arb, FLINT or GMP: the allocation that fails (the n-th through the
// libraries' allocation functions, on demand) ends the exact reference's computation with
// EOutOfMemory, on the calling thread or a worker, and the process goes on: the same
// computation afterwards gives the same values as one that never failed. A run of the loop on
// several threads goes on without the thread that failed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/ErrorLoop.h"
#include "core/ExactReference.h"
#include "core/FlintMemory.h"
#include "rtl/Exceptions.h"
#include "tests/support/CoreSeams.h"

namespace {

constexpr std::int32_t kDegree = 40;
constexpr std::int32_t kPerInterval = 10;

struct FailingAllocation {
  const char* name;
  std::int64_t count;  // the allocation that fails, from 1
};

void PrintTo(const FailingAllocation& c, std::ostream* os) { *os << c.name; }

bool SameErrors(const core::SampleErrors& a, const core::SampleErrors& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Sample `k` of the build, at a node: near the true node there, so that its errors need the
// second precision too, which a fresh reference prepares on the way.
core::SampleErrors ErrorsOfSample(const core::ExactReference& reference, std::int64_t k) {
  const core::SampleValues v = core::BuildOfDegree(kDegree, kPerInterval).Sample(k);
  return reference.Errors(v.x, v.form1, v.form2);
}

class FlintAllocationFailure : public testing::TestWithParam<FailingAllocation> {
protected:
  void TearDown() override { testing_support::FailFlintAllocations(0); }
};

// A sample makes a few allocations only.
class FlintAllocationFailureInASample : public FlintAllocationFailure {};

TEST_P(FlintAllocationFailure, MakingTheReferenceEndsWithOutOfMemoryAndTheNextOneWorks) {
  const core::SampleErrors expected = ErrorsOfSample(core::ExactReference(kDegree), kPerInterval);
  testing_support::FailFlintAllocations(GetParam().count);
  EXPECT_THROW(core::ExactReference reference(kDegree), rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  EXPECT_TRUE(SameErrors(expected, ErrorsOfSample(core::ExactReference(kDegree), kPerInterval)));
}

TEST_P(FlintAllocationFailureInASample, ASampleEndsWithOutOfMemoryAndTheReferenceStaysUsable) {
  const core::SampleErrors expected = ErrorsOfSample(core::ExactReference(kDegree), kPerInterval);
  const core::ExactReference reference(kDegree);
  testing_support::FailFlintAllocations(GetParam().count);
  EXPECT_THROW(ErrorsOfSample(reference, kPerInterval), rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  EXPECT_TRUE(SameErrors(expected, ErrorsOfSample(reference, kPerInterval)));
}

// The lines of a run of the build on `threads` threads, x and errors.
std::vector<core::SampleErrorLine> RunLines(unsigned threads) {
  std::vector<core::SampleErrorLine> lines;
  core::RunErrorBlocks(core::BuildOfDegree(kDegree, kPerInterval), {threads, nullptr},
                       [&](std::int64_t, std::span<const core::SampleErrorLine> block) {
                         lines.insert(lines.end(), block.begin(), block.end());
                         return true;
                       });
  return lines;
}

// Alone, the thread that runs out of memory ends the run with EOutOfMemory; beside others it
// gives its work back to them, which compute the same lines. Either way the next run does too.
TEST_P(FlintAllocationFailure, AnErrorRunEndsWithOutOfMemoryOnlyOnItsLastThread) {
  const std::vector<core::SampleErrorLine> expected = RunLines(1);
  const auto expectSameLines = [&](const std::vector<core::SampleErrorLine>& lines) {
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      ASSERT_EQ(std::memcmp(&expected[k].x, &lines[k].x, sizeof lines[k].x), 0) << "sample " << k;
      ASSERT_TRUE(SameErrors(expected[k].errors, lines[k].errors)) << "sample " << k;
    }
  };
  testing_support::FailFlintAllocations(GetParam().count);
  EXPECT_THROW(RunLines(1), rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  expectSameLines(RunLines(1));

  // The failing allocation comes long before the last block is taken, while the workers are all
  // there: a run makes some thousands.
  testing_support::FailFlintAllocations(GetParam().count);
  const std::vector<core::SampleErrorLine> lines = RunLines(4);
  testing_support::FailFlintAllocations(0);
  expectSameLines(lines);
  expectSameLines(RunLines(4));

  // Where memory stays short, every thread fails: the last one's error ends the run.
  testing_support::FailFlintAllocations(GetParam().count, std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(RunLines(4), rtl::EOutOfMemory);
  testing_support::FailFlintAllocations(0);
  expectSameLines(RunLines(4));
}

std::string NameOf(const testing::TestParamInfo<FailingAllocation>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(TheNthAllocation, FlintAllocationFailure,
                         testing::Values(FailingAllocation{"First", 1},
                                         FailingAllocation{"Fortieth", 40},
                                         FailingAllocation{"FourHundredth", 400}),
                         NameOf);

INSTANTIATE_TEST_SUITE_P(TheNthAllocation, FlintAllocationFailureInASample,
                         testing::Values(FailingAllocation{"First", 1},
                                         FailingAllocation{"Second", 2},
                                         FailingAllocation{"Fifth", 5}),
                         NameOf);

}  // namespace
