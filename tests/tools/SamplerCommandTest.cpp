// lagrange-sample as a user runs it: its output, its messages and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Sampling.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Bits;
using testing_support::RecordingReceiver;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Arguments are single-quoted for the shell; none of the tests' arguments holds a quote.
Outcome RunSampler(const std::vector<std::string>& args) {
  const std::string base = testing::TempDir() + "lagrange_sample_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string command = "'" LAGRANGE_SAMPLE_PATH "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >'" + base + ".out' 2>'" + base + ".err' </dev/null";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(base + ".out"),
          ReadFile(base + ".err")};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SamplerCommand, PrintsEveryPointSoThatItReadsBackToTheSameDouble) {
  const Outcome outcome = RunSampler({"7", "3"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("k,curve,x,y", lines[0]);

  RecordingReceiver expected;
  core::SampleCurves(7, 3, core::PrepareSampling(7, 3), expected);
  ASSERT_EQ(expected.calls.size() + 1, lines.size());
  for (std::size_t i = 0; i < expected.calls.size(); ++i) {
    long long k = 0;
    int curve = 0;
    char x[64] = {};
    char y[64] = {};
    ASSERT_EQ(4, std::sscanf(lines[i + 1].c_str(), "%lld,%d,%63[^,],%63s", &k, &curve, x, y))
        << lines[i + 1];
    EXPECT_EQ(static_cast<long long>(i / 3), k);
    EXPECT_EQ(expected.calls[i].curve, curve);
    EXPECT_EQ(Bits(expected.calls[i].x), Bits(std::strtod(x, nullptr))) << lines[i + 1];
    EXPECT_EQ(Bits(expected.calls[i].y), Bits(std::strtod(y, nullptr))) << lines[i + 1];
  }
}

TEST(SamplerCommand, ThreadCountDoesNotChangeTheOutput) {
  const Outcome one = RunSampler({"--threads", "1", "40", "7"});
  const Outcome many = RunSampler({"--threads=6", "40", "7"});
  ASSERT_EQ(0, one.status);
  ASSERT_EQ(0, many.status);
  EXPECT_EQ(one.out, many.out);
}

TEST(SamplerCommand, TheLiteralAlgorithmPrintsTheSameBytes) {
  const Outcome fast = RunSampler({"23", "5"});
  const Outcome literal = RunSampler({"--literal", "23", "5"});
  ASSERT_EQ(0, literal.status) << literal.err;
  EXPECT_EQ(fast.out, literal.out);
}

TEST(SamplerCommand, NegativePointsPerIntervalGiveOnlyTheHeader) {
  const Outcome outcome = RunSampler({"5", "-1"});
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("k,curve,x,y\n", outcome.out);
}

TEST(SamplerCommand, ErrorsAreReportedWithAFullStopAndStatusOne) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"abc", "10"}, "'abc' is not a valid integer value."},
      {{"abc", "def"}, "'def' is not a valid integer value."},  // m is read first
      {{"", "10"}, "'' is not a valid integer value."},
      {{"5", "7 "}, "'7 ' is not a valid integer value."},
      {{"0", "10"}, "Floating point division by zero."},
      {{"5", "0"}, "Floating point division by zero."},
      {{"1001", "1"}, "N = 1001 is out of range: N must be between 1 and 1000."},
      {{"1000", "3000000"},
       "N*m = 1000*3000000 = 3000000000 is out of range: N*m must be between -2147483648 and "
       "2147483647."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = RunSampler(c.args);
    EXPECT_EQ(1, outcome.status);
    EXPECT_EQ("lagrange-sample: " + c.message + "\n", outcome.err);
  }
}

TEST(SamplerCommand, AWrongCommandLineShowsTheUsageAndExitsWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"5"},
      {"1", "2", "3"},
      {"--threads", "0", "5", "5"},
      {"--threads"},
      {"--threads", "x", "5", "5"},
      {"--bogus", "5", "5"},
      {"--literal", "--threads", "2", "5", "5"},
  };
  for (const auto& args : cases) {
    const Outcome outcome = RunSampler(args);
    EXPECT_EQ(2, outcome.status) << testing::PrintToString(args);
    EXPECT_EQ("usage: lagrange-sample [--threads T | --literal] N m\n", outcome.err);
    EXPECT_TRUE(outcome.out.empty());
  }
}

TEST(SamplerCommand, HelpDescribesTheCommand) {
  const Outcome outcome = RunSampler({"--help"});
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ(0u, outcome.out.find("usage: lagrange-sample [--threads T | --literal] N m\n"));
  EXPECT_NE(std::string::npos, outcome.out.find("k,curve,x,y"));
}

}  // namespace
