// lagrange-sample --interval A B: the default written otherwise prints the same bytes, a preset
// by name brings its usual interval, every mode takes it, and bad ends are refused with one line
// and exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/SamplerProcess.h"

namespace {

// A status of -1 means the program could not be started or waited for, or did not exit normally.
// No test expects that value, so such a run cannot pass as a refusal.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not an error, so look at the status before
// trusting empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own temporary folder, so tests running side by side do not overwrite each
// other's captured output.
class SamplerInterval : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lagrange-interval.XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string and is
    // copied to folder_ only afterwards.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Blocks until the program ends, then copies both captured streams into the result. Every call
  // in a test reuses the same two paths, so the copies are what let a test compare several runs.
  Outcome Run(const std::vector<std::string>& args) const {
    const std::string out = (folder_ / "out").string();
    const std::string err = (folder_ / "err").string();
    const pid_t pid = testing_support::StartSampler(args, out, err);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return {-1, {}, {}};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

private:
  std::filesystem::path folder_;
};

// Inserts the options before the last two arguments, so args must hold at least two.
// {"--lebesgue", "10", "3"} with {"--interval", "0", "2"} becomes --lebesgue --interval 0 2 10 3.
// The by-value parameter leaves kModes unchanged.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end() - 2, more.begin(), more.end());
  return args;
}

// Every mode, with the nodes and arithmetics that matter.
const std::vector<std::vector<std::string>> kModes = {
    {"9", "3"},
    {"--literal", "--nodes", "chebyshev", "9", "3"},
    {"--arithmetic", "single", "--barycentric", "12", "3"},
    {"--errors", "--totals", "9", "3"},
    {"--errors", "--nodes", "chebyshev", "--arithmetic", "double", "9", "3"},
    {"--sweep", "--nodes", "chebyshev", "6", "3"},
    {"--lebesgue", "10", "3"},
};

TEST_F(SamplerInterval, TheDefaultWrittenOtherwisePrintsTheSameBytes) {
  for (const auto& mode : kModes) {
    const Outcome plain = Run(mode);
    // Stops here on failure, since two failed runs could otherwise match with equally empty
    // output.
    ASSERT_EQ(0, plain.status) << plain.err;
    for (const auto& ends : {std::vector<std::string>{"--interval", "0", "2"},
                             std::vector<std::string>{"--interval", "0.0", "2e0"}}) {
      const Outcome given = Run(With(mode, ends));
      EXPECT_EQ(0, given.status) << given.err;
      EXPECT_EQ(plain.out, given.out) << mode[0] << " " << ends[1];
    }
  }
}

TEST_F(SamplerInterval, APresetByNameBringsItsIntervalInEveryMode) {
  for (const auto& mode : kModes) {
    const Outcome preset = Run(With(mode, {"--function", "runge"}));
    ASSERT_EQ(0, preset.status) << preset.err;
    const Outcome given = Run(With(mode, {"--function", "1/(1+25*x^2)", "--interval", "-1", "1"}));
    EXPECT_EQ(preset.out, given.out) << mode[0];
    // Without an interval the formula runs on 0 to 2, so its output must differ. This shows that
    // the equality above depends on the ends.
    const Outcome onDefault = Run(With(mode, {"--function", "1/(1+25*x^2)"}));
    EXPECT_NE(preset.out, onDefault.out) << mode[0];
    // --interval overrides the preset's.
    const Outcome overridden = Run(With(mode, {"--interval", "0", "2", "--function", "runge"}));
    EXPECT_EQ(onDefault.out, overridden.out) << mode[0];
  }
}

TEST_F(SamplerInterval, TheFirstSampleIsAAndTheLastB) {
  const Outcome outcome = Run({"--function", "exp", "--interval", "-0.5", "1.25", "2", "2"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  // The leading newline ties the match to the start of a row, and the final comma to the whole x
  // field. Both ends are exact in binary, so they print without rounding digits.
  EXPECT_NE(std::string::npos, outcome.out.find("\n0,1,-0.5,"));
  EXPECT_NE(std::string::npos, outcome.out.find("\n4,1,1.25,"));
}

struct BadEnds {
  std::vector<std::string> args;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadEnds.
// It makes a failing case show its command line.
void PrintTo(const BadEnds& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << " ";
}

class SamplerBadInterval : public SamplerInterval, public testing::WithParamInterface<BadEnds> {};

TEST_P(SamplerBadInterval, IsRefusedWithItsMessageAndStatusTwo) {
  std::vector<std::string> args = GetParam().args;
  // The cases hold options only, so the two positional values are appended here instead of going
  // through With.
  args.insert(args.end(), {"5", "2"});
  const Outcome outcome = Run(args);
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ("", outcome.out);
  const std::string first = outcome.err.substr(0, outcome.err.find('\n'));
  EXPECT_EQ("lagrange-sample: --interval: " + GetParam().message, first);
}

// The single precision limit is about 3.4e38, so 1e39 overflows it. It is tried with --arithmetic
// on either side, so the range check cannot depend on option order. Near 1, single precision steps
// are about 1.2e-7, so 1.00000001 rounds to 1 and the ends become equal: they are compared after
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Ends, SamplerBadInterval,
    testing::Values(BadEnds{{"--interval", "1", "1"}, "The interval's end a must be less than b."},
                    BadEnds{{"--interval", "2", "-1"}, "The interval's end a must be less than b."},
                    BadEnds{{"--interval", "x", "1"},
                            "'x' is not a number: the interval's end a must be a decimal number."},
                    BadEnds{{"--interval", "0", "inf"}, "The interval's end b must be finite."},
                    BadEnds{{"--interval", "1e5000", "1e5001"},
                            "The interval's end a = 1e5000 is beyond the format's range."},
                    BadEnds{{"--arithmetic", "single", "--interval", "0", "1e39"},
                            "The interval's end b = 1e39 is beyond the format's range."},
                    BadEnds{{"--interval", "0", "1e39", "--arithmetic", "single"},
                            "The interval's end b = 1e39 is beyond the format's range."},
                    BadEnds{{"--arithmetic", "single", "--interval", "1", "1.00000001"},
                            "The interval's end a must be less than b."}));

TEST_F(SamplerInterval, WithoutItsTwoValuesIsAWrongCommandLine) {
  // The option stands last so that nothing follows the 0. Placed before 5 and 2, it would have 5
  // to take as its second value.
  const Outcome outcome = Run({"5", "2", "--interval", "0"});
  EXPECT_EQ(2, outcome.status);
  EXPECT_EQ(0U, outcome.err.find("lagrange-sample: --interval needs two values, a and b"));
}

TEST_F(SamplerInterval, APoleAtATrueNodeIsNamed) {
  // 0.1 is the true node 3·0.3/9, which the rounded grid misses.
  const Outcome outcome =
      Run({"--errors", "--function", "1/(x-0.1)", "--interval", "0", "0.3", "9", "1"});
  EXPECT_EQ(1, outcome.status);
  // The x shown is 0.1 printed with 17 significant digits.
  EXPECT_EQ("lagrange-sample: F cannot be evaluated exactly at x = 0.10000000000000001.\n",
            outcome.err);
}

TEST_F(SamplerInterval, APoleOnTheGridEndsTheBuildAsTheLiteralAlgorithmDoes) {
  // The nodes are -1, 0 and 1. The row for x = -1, where 1/x is -1, is already written when the
  // division fails, so output and an error appear together.
  const Outcome outcome = Run({"--function", "1/x", "--interval", "-1", "1", "2", "2"});
  EXPECT_EQ(1, outcome.status);
  // The sample before the node x = 0 and F at x = −1, then form 1 meets F(0).
  EXPECT_EQ("k,curve,x,y\n0,1,-1,-1\n", outcome.out);
  EXPECT_EQ("lagrange-sample: Floating point division by zero.\n", outcome.err);
}

}  // namespace
