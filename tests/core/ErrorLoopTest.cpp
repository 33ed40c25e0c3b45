// The errors of samples computed on the worker pool, and the sweep over the degrees on it: the
// lines against an independent computation (the literal forms and the exact reference, sample by
// sample), their order on every thread count, where a fault stops them, exceptions from the
// threads, cancelling, threads that cannot start or run out of memory, and the cores counted.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Build.h"
#include "core/Cores.h"
#include "core/ErrorLoop.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/Funct.h"
#include "core/PLag.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Bits;
using testing_support::E;
using testing_support::Extended;
using testing_support::Hex;

// An error's significand bits and exponent, which tell every two values apart.
std::pair<std::uint64_t, std::int64_t> Parts(const core::UnboundedDouble& value) {
  return {Bits(value.significand), value.exponent};
}

// The line of sample k of the build (n, m) on the grid its preparation lays, by the literal forms.
struct ExpectedLine {
  Extended x;
  double f;
  core::SampleErrors errors;
  double forms;
};

std::vector<ExpectedLine> LiteralLines(int n, int m) {
  core::TNodeArray MainNodes{};
  const Extended h = core::PrepareSampling(MainNodes, n, m);
  const core::ExactReference reference(n);
  std::vector<ExpectedLine> lines;
  for (int k = 0; k <= n * m; ++k) {
    const Extended x = rtl::ToExtended(k % m) * h + MainNodes[k / m];
    const Extended l1 = core::Lagrange1(n, x);
    const Extended l2 = core::Lagrange2(n, x);
    lines.push_back({x, static_cast<double>(core::F(x)), reference.Errors(x, l1, l2),
                     core::ExactReference::Difference(l1, l2)});
  }
  return lines;
}

// Every line, in order, with the blocks delivered one after another from sample 0.
std::vector<core::SampleErrorLine> RunLines(const core::Build& build, unsigned threads,
                                            const std::atomic<bool>* cancel = nullptr) {
  std::vector<core::SampleErrorLine> lines;
  const bool done =
      core::RunErrorBlocks(build, {threads, cancel},
                           [&](std::int64_t first, std::span<const core::SampleErrorLine> block) {
                             EXPECT_EQ(static_cast<std::int64_t>(lines.size()), first);
                             lines.insert(lines.end(), block.begin(), block.end());
                             return true;
                           });
  EXPECT_TRUE(done);
  return lines;
}

void ExpectSameLines(const std::vector<ExpectedLine>& expected,
                     const std::vector<core::SampleErrorLine>& lines) {
  ASSERT_EQ(expected.size(), lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    const ExpectedLine& e = expected[k];
    const core::SampleErrorLine& line = lines[k];
    ASSERT_FALSE(line.faulted);
    ASSERT_EQ(Hex(e.x), Hex(line.x));
    ASSERT_EQ(Bits(static_cast<double>(e.x)), Bits(line.roundedX));
    ASSERT_EQ(Bits(e.f), Bits(line.f));
    ASSERT_EQ(Parts(e.errors.method), Parts(line.errors.method));
    ASSERT_EQ(Parts(e.errors.data), Parts(line.errors.data));
    ASSERT_EQ(Parts(e.errors.form1), Parts(line.errors.form1));
    ASSERT_EQ(Parts(e.errors.form2), Parts(line.errors.form2));
    ASSERT_EQ(Bits(e.forms), Bits(line.forms));
  }
}

class ErrorLoopThreads : public testing::TestWithParam<unsigned> {};

TEST_P(ErrorLoopThreads, LinesAreTheLiteralOnesInOrder) {
  const std::vector<ExpectedLine> expected = LiteralLines(30, 7);
  ExpectSameLines(expected, RunLines(core::BuildOfDegree(30, 7), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(OneToManyThreads, ErrorLoopThreads, testing::Values(1u, 2u, 5u, 16u, 0u),
                         [](const testing::TestParamInfo<unsigned>& p) {
                           return p.param == 0 ? std::string("ThreadsByTheWork")
                                               : std::to_string(p.param) + "Threads";
                         });

// A worker thread that cannot start leaves the work to those that did, and the first one failing
// leaves it to the calling thread alone: the same lines either way.
TEST(ErrorLoop, AThreadThatCannotStartLeavesTheWorkToTheOthers) {
  const std::vector<ExpectedLine> expected = LiteralLines(20, 9);
  for (const int failing : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "worker " << failing << " fails to start");
    testing_support::FailWorkerStart(failing);
    const std::vector<core::SampleErrorLine> lines = RunLines(core::BuildOfDegree(20, 9), 6);
    testing_support::FailWorkerStart(-1);
    ExpectSameLines(expected, lines);
  }
}

// The lines of every job of a run, per job in order.
std::vector<std::vector<core::SampleErrorLine>> RunJobLines(const core::ErrorJobs& jobs,
                                                            unsigned threads) {
  std::vector<std::vector<core::SampleErrorLine>> lines(jobs.samples.size());
  core::RunErrorBlocks(
      jobs, {threads, nullptr},
      [&](std::int32_t job, std::int64_t, std::span<const core::SampleErrorLine> block) {
        auto& of = lines[static_cast<std::size_t>(job)];
        of.insert(of.end(), block.begin(), block.end());
        return true;
      });
  return lines;
}

core::Build JobBuild(std::int32_t job) { return core::BuildOfDegree(6 + job, 5); }

// Workers out of memory as they prepare a job (std::bad_alloc) give it back and end: the
// calling thread, the last one, prepares and computes every job, the lines those of one thread.
// It waits until a worker has failed, so that one surely tries.
TEST(ErrorLoop, AWorkerOutOfMemoryGivesItsJobBackToTheOthers) {
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex lock;
  std::condition_variable thrown;
  int failures = 0;
  core::ErrorJobs jobs;
  jobs.samples = {31, 36, 41, 46, 51};
  jobs.prepare = [&](std::int32_t job) {
    std::unique_lock<std::mutex> held(lock);
    if (std::this_thread::get_id() != caller) {
      ++failures;
      thrown.notify_all();
      throw std::bad_alloc();
    }
    thrown.wait_for(held, std::chrono::seconds(30), [&] { return failures > 0; });
    return JobBuild(job);
  };
  const auto lines = RunJobLines(jobs, 4);
  EXPECT_GT(failures, 0);
  ASSERT_EQ(jobs.samples.size(), lines.size());
  for (std::int32_t job = 0; job < 5; ++job) {
    SCOPED_TRACE(testing::Message() << "job " << job);
    const std::vector<core::SampleErrorLine> expected = RunLines(JobBuild(job), 1);
    const std::vector<core::SampleErrorLine>& found = lines[static_cast<std::size_t>(job)];
    ASSERT_EQ(expected.size(), found.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      ASSERT_EQ(Hex(expected[k].x), Hex(found[k].x)) << k;
      ASSERT_EQ(Parts(expected[k].errors.form1), Parts(found[k].errors.form1)) << k;
      ASSERT_EQ(Bits(expected[k].forms), Bits(found[k].forms)) << k;
    }
  }
}

// Where every thread runs out of memory, the last one's error ends the run: nothing is handed
// over, and nothing waits for ever.
TEST(ErrorLoop, OutOfMemoryOnEveryThreadEndsTheRun) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    core::ErrorJobs jobs;
    jobs.samples = {31, 36, 41};
    jobs.prepare = [](std::int32_t) -> core::Build { throw rtl::EOutOfMemory(); };
    int blocks = 0;
    EXPECT_THROW(core::RunErrorBlocks(
                     jobs, {threads, nullptr},
                     [&](std::int32_t, std::int64_t, std::span<const core::SampleErrorLine>) {
                       ++blocks;
                       return true;
                     }),
                 rtl::EOutOfMemory);
    EXPECT_EQ(0, blocks);
  }
}

// With the step −1, sample 1 lies at x = −1, where F faults: the line says so; sample 0, on the
// node 0, is computed.
TEST(ErrorLoop, ASampleThatFaultsIsMarked) {
  const core::Build build = core::MakeBuild(5, 10, E(-1.0L));
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    const std::vector<core::SampleErrorLine> lines = RunLines(build, threads);
    ASSERT_EQ(51u, lines.size());
    EXPECT_FALSE(lines[0].faulted);
    EXPECT_EQ(0.0, lines[0].roundedX);
    EXPECT_TRUE(lines[1].faulted);
    EXPECT_EQ(Hex(E(-1.0L)), Hex(lines[1].x));
  }
}

// What a thread throws while preparing a job reaches the caller after the blocks before it, in
// order. Only the worker throws, preparing any job after the first; the calling thread, should it
// prepare one, waits until the worker has thrown, so that the worker surely prepares one.
TEST(ErrorLoop, AnExceptionOnAWorkerThreadReachesTheCaller) {
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex lock;
  std::condition_variable thrown;
  std::vector<std::int32_t> failed;
  core::ErrorJobs jobs;
  jobs.samples = {5, 5, 5, 5};
  jobs.prepare = [&](std::int32_t job) {
    if (job > 0 && std::this_thread::get_id() != caller) {
      {
        const std::lock_guard<std::mutex> hold(lock);
        failed.push_back(job);
      }
      thrown.notify_all();
      throw rtl::EOverflow();
    }
    if (job > 0) {
      std::unique_lock<std::mutex> held(lock);
      thrown.wait_for(held, std::chrono::seconds(30), [&] { return !failed.empty(); });
    }
    return core::BuildOfDegree(2, 2);
  };
  std::vector<std::int32_t> delivered;
  try {
    core::RunErrorBlocks(
        jobs, {2, nullptr},
        [&](std::int32_t job, std::int64_t, std::span<const core::SampleErrorLine>) {
          delivered.push_back(job);
          return true;
        });
    ADD_FAILURE() << "no exception";
  } catch (const rtl::EOverflow&) {
  }
  ASSERT_FALSE(failed.empty());
  const std::int32_t first = *std::min_element(failed.begin(), failed.end());
  std::vector<std::int32_t> before;
  for (std::int32_t job = 0; job < first; ++job) before.push_back(job);
  EXPECT_EQ(before, delivered) << "the jobs before the first that failed, in order";
}

// A cancel set before the run computes nothing; one set during a delivery ends the run after it.
TEST(ErrorLoop, ACancelEndsTheRun) {
  const core::Build build = core::BuildOfDegree(40, 10);
  std::atomic<bool> cancel{true};
  int blocks = 0;
  const auto count = [&](std::int64_t, std::span<const core::SampleErrorLine>) {
    ++blocks;
    cancel = true;
    return true;
  };
  EXPECT_FALSE(core::RunErrorBlocks(build, {4, &cancel}, count));
  EXPECT_EQ(0, blocks);
  cancel = false;
  EXPECT_FALSE(core::RunErrorBlocks(build, {4, &cancel}, count));
  EXPECT_EQ(1, blocks);
}

TEST(ErrorLoop, ADeliveryThatAnswersFalseEndsTheRun) {
  int blocks = 0;
  EXPECT_TRUE(core::RunErrorBlocks(core::BuildOfDegree(40, 10), {3, nullptr},
                                   [&](std::int64_t, std::span<const core::SampleErrorLine>) {
                                     ++blocks;
                                     return false;
                                   }));
  EXPECT_EQ(1, blocks);
}

// The maxima of every degree are those of the literal lines of its build.
// On the threads the work pays for, and on more.
class ErrorSweepThreads : public testing::TestWithParam<unsigned> {};

TEST_P(ErrorSweepThreads, MaximaAreThoseOfTheLinesOfEveryDegree) {
  constexpr int kN = 12, kM = 3;
  std::vector<std::int32_t> degrees;
  std::int64_t samples = 0;
  const bool done = core::SweepErrorMaxima(
      core::BuildOfDegree(kN, kM), {GetParam(), nullptr},
      [&](std::int32_t n, const core::ErrorMaxima& maxima) {
        SCOPED_TRACE(n);
        degrees.push_back(n);
        EXPECT_FALSE(maxima.fault);
        // At these degrees every error is a double: their maxima as doubles.
        double expected[5] = {};
        for (const ExpectedLine& line : LiteralLines(n, kM)) {
          const core::UnboundedDouble errors[4] = {line.errors.method, line.errors.data,
                                                   line.errors.form1, line.errors.form2};
          for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(errors[i].IsDouble());
            expected[i] = std::max(expected[i], std::fabs(errors[i].ToDouble()));
          }
          expected[4] = std::max(expected[4], std::fabs(line.forms));
        }
        const core::UnboundedDouble found[4] = {maxima.method, maxima.data, maxima.form1,
                                                maxima.form2};
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(Parts(core::UnboundedDouble::Of(expected[i])), Parts(found[i])) << i;
        }
        EXPECT_EQ(Bits(expected[4]), Bits(maxima.forms));
        EXPECT_TRUE(maxima.form3.IsZero());  // these builds have no barycentric form
      },
      [&](std::int64_t count) { samples += count; });
  EXPECT_TRUE(done);
  ASSERT_EQ(static_cast<std::size_t>(kN), degrees.size());
  for (int n = 1; n <= kN; ++n) EXPECT_EQ(n, degrees[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(samples, core::SweepSamples(core::BuildOfDegree(kN, kM)));
  EXPECT_EQ(kN * (kN + 1) / 2 * kM + kN, samples);
}

INSTANTIATE_TEST_SUITE_P(ByTheWorkAndSix, ErrorSweepThreads, testing::Values(0u, 6u));

// A degree whose samples fault ends the sweep with that degree: its maxima are those before the
// fault (sample 0 alone here: all zero), and the fault names x.
TEST(ErrorSweep, ADegreeThatFaultsEndsTheSweep) {
  for (const unsigned threads : {1u, 6u}) {
    SCOPED_TRACE(threads);
    testing_support::FaultSweepDegree(4);
    std::vector<std::int32_t> degrees;
    std::int64_t samples = 0;
    core::ErrorMaxima last{};
    const bool done = core::SweepErrorMaxima(
        core::BuildOfDegree(7, 5), {threads, nullptr},
        [&](std::int32_t n, const core::ErrorMaxima& maxima) {
          degrees.push_back(n);
          last = maxima;
        },
        [&](std::int64_t count) { samples += count; });
    testing_support::FaultSweepDegree(0);
    EXPECT_TRUE(done);
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), degrees);
    ASSERT_TRUE(last.fault);
    EXPECT_EQ(Hex(E(-1.0L)), Hex(last.fault->x));
    for (const core::UnboundedDouble& e : {last.method, last.data, last.form1, last.form2})
      EXPECT_EQ(Parts(core::UnboundedDouble{}), Parts(e));
    EXPECT_EQ(0.0, last.forms);
    EXPECT_EQ(6 + 11 + 16 + 1, samples) << "degrees 1 to 3 and sample 0 of degree 4";
  }
}

TEST(ErrorSweep, ACancelledSweepReturnsFalse) {
  const std::atomic<bool> cancel{true};
  int degrees = 0;
  EXPECT_FALSE(core::SweepErrorMaxima(core::BuildOfDegree(30, 3), {0, &cancel},
                                      [&](std::int32_t, const core::ErrorMaxima&) { ++degrees; }));
  EXPECT_EQ(0, degrees);
}

// The cores of the affinity mask, not of the machine.
TEST(AvailableCores, CountsTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(0, sched_getaffinity(0, sizeof all, &all));
  EXPECT_EQ(static_cast<unsigned>(CPU_COUNT(&all)), core::AvailableCores());
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(0, sched_setaffinity(0, sizeof one, &one));
  const unsigned cores = core::AvailableCores();
  ASSERT_EQ(0, sched_setaffinity(0, sizeof all, &all));
  EXPECT_EQ(1u, cores);
}

}  // namespace
