// lagrange-sample as a user runs it: its output, its messages and its exit status.
#include <arb.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ArbNumbers.h"
#include "core/Build.h"
#include "core/ChebyshevNodes.h"
#include "core/ErrorCsv.h"
#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/ExtendedArb.h"
#include "core/FlintMemory.h"
#include "core/Funct.h"
#include "core/Init1.h"
#include "core/InterpolationNodes.h"
#include "core/NumberFormat.h"
#include "core/PLag.h"
#include "core/Sampling.h"
#include "rtl/Exceptions.h"
#include "rtl/IeeeArithmetic.h"
#include "tests/support/CoreSeams.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/SamplerProcess.h"
#include "tools/ErrorSampler.h"

namespace {

using testing_support::Bits;
using testing_support::RecordingReceiver;

constexpr char kUsage[] =
    "usage: lagrange-sample [--threads T | --literal] [--nodes K] [--barycentric]\n"
    "                       [--forms LIST] [--arithmetic A] [--function F]\n"
    "                       [--interval A B] N m\n"
    "       lagrange-sample --errors [--totals] [--threads T] [--nodes K]\n"
    "                       [--barycentric] [--forms LIST] [--arithmetic A]\n"
    "                       [--function F] [--interval A B] N m\n"
    "       lagrange-sample --sweep [--threads T] [--nodes K] [--barycentric]\n"
    "                       [--forms LIST] [--arithmetic A] [--function F]\n"
    "                       [--interval A B] N m\n"
    "       lagrange-sample --lebesgue [--threads T] [--nodes K] [--arithmetic A]\n"
    "                       [--function F] [--interval A B] N m\n";

// What is left of one finished run. The status is the exit status, or -1 when the process could
// not be started, could not be waited for or was ended by a signal. An exit status lies between 0
// and 255, so -1 can never pass for an expected one.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Reads in binary mode, so that the bytes compare as they were written. A file that cannot be
// opened gives an empty text and no error, so callers that need content check for it themselves.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of this test process's own, made at its first use and removed with all it holds
// when the process ends, so that tests running side by side under `ctest -j` never share a file
// and none is left behind.
class ProcessFolder {
public:
  // mkdtemp replaces the six X's inside `pattern` itself, which is why the pattern is a writable
  // string and is copied to `path_` only afterwards. When the folder cannot be made, `path_` stays
  // empty and the destructor has nothing to remove.
  ProcessFolder() {
    std::string pattern = testing::TempDir() + "lagrange_sample_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ProcessFolder() {
    // With an error code, remove_all reports a file it cannot delete there and does not throw, as
    // an exception must not leave a destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, and the first of the two to go would take
  // the files away from the other.
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

using testing_support::StartSampler;

// A name of this test's own in the process's folder: its suite and test.
std::string TempBase() {
  // A function's static object is made at the first call and destroyed at the normal end of the
  // process, so the tests of one process share the folder and a run that never asks for a name
  // makes none.
  static const ProcessFolder folder;
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // The names of parameterized tests contain slashes, as in "Options/SamplerExperiment" and a test
  // name ending in "/0". Left in, they would name subfolders that nobody creates, and the files
  // could not be opened.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return folder.Path() + "/" + name;
}

// The output goes to `outputPath` when one is given, and is then not read back.
Outcome RunSampler(const std::vector<std::string>& args, const std::string& outputPath = {}) {
  const std::string base = TempBase();
  // The errors go to the test's own file even when the output is sent elsewhere, so a run onto
  // /dev/full can still have its message checked.
  const pid_t pid =
      StartSampler(args, outputPath.empty() ? base + ".out" : outputPath, base + ".err");
  int status = 0;
  // The files are read after the child has ended, since before that they could be incomplete.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return {-1, {}, {}};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          outputPath.empty() ? ReadFile(base + ".out") : std::string(), ReadFile(base + ".err")};
}

// A final line feed adds no empty line: "a\nb\n" gives two lines, as "a\nb" does. An empty text
// gives no lines at all, so tests check for that before they look at lines[0].
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The CSV lines after the header are the calls, with `curves` calls to a sample index k, and
// read back to the same doubles.
void ExpectPrintedCalls(const std::vector<testing_support::Call>& calls, std::size_t curves,
                        const std::vector<std::string>& lines) {
  // One line more than the calls, for the header. A failed ASSERT leaves this helper and not the
  // test that called it, but the test is marked as failed all the same.
  ASSERT_EQ(calls.size() + 1, lines.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    long long k = 0;
    int curve = 0;
    char x[64] = {};
    char y[64] = {};
    // The widths of 63 leave room for the final zero in the arrays of 64. The third field ends at
    // the comma, the fourth at white space or the end of the line. Both are kept as text so that
    // strtod does the reading.
    ASSERT_EQ(4, std::sscanf(lines[i + 1].c_str(), "%lld,%d,%63[^,],%63s", &k, &curve, x, y))
        << lines[i + 1];
    // Calls come grouped by sample, so the integer quotient is the sample's index: with three
    // curves, calls 0, 1 and 2 belong to k = 0 and call 7 to k = 2.
    EXPECT_EQ(static_cast<long long>(i / curves), k);
    EXPECT_EQ(calls[i].curve, curve);
    // The bit patterns are compared and not the values, so that a 0 printed for a -0 counts as a
    // difference, and a printout with too few digits fails even when it is off by one last bit.
    EXPECT_EQ(Bits(calls[i].x), Bits(std::strtod(x, nullptr))) << lines[i + 1];
    EXPECT_EQ(Bits(calls[i].y), Bits(std::strtod(y, nullptr))) << lines[i + 1];
  }
}

TEST(SamplerCommand, PrintsEveryPointSoThatItReadsBackToTheSameDouble) {
  const Outcome outcome = RunSampler({"7", "3"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("k,curve,x,y", lines[0]);

  // The expected points come from the same library run inside the test process, so this checks the
  // printing and the reading of the arguments and not the mathematics. The receiver keeps the
  // doubles as they were before they became text.
  RecordingReceiver expected;
  core::SampleCurves(7, 3, core::PrepareSampling(7, 3), expected);
  ExpectPrintedCalls(expected.calls, 3, lines);
}

// The experiment's options, in the order and spelling given, and the experiment they mean.
struct ExperimentCase {
  std::vector<std::string> options;
  core::Experiment experiment;
  int n;
  int m;
};

// GoogleTest finds this overload through the type's namespace and uses it to show the parameter.
// Without it, a failure would show the bytes of the struct in place of the command line.
void PrintTo(const ExperimentCase& c, std::ostream* os) {
  for (const std::string& option : c.options) *os << option << " ";
  *os << c.n << " " << c.m;
}

class SamplerExperiment : public testing::TestWithParam<ExperimentCase> {
protected:
  // Puts the given words first, then the case's options, then N and m. For the first case and
  // {"--threads=3"} the result is --threads=3 --nodes chebyshev 7 3.
  static std::vector<std::string> Args(std::vector<std::string> before) {
    const ExperimentCase& c = GetParam();
    before.insert(before.end(), c.options.begin(), c.options.end());
    before.insert(before.end(), {std::to_string(c.n), std::to_string(c.m)});
    return before;
  }
};

TEST_P(SamplerExperiment, PrintsThePointsOfTheExperimentsBuild) {
  const ExperimentCase& c = GetParam();
  const Outcome outcome = RunSampler(Args({}));
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("k,curve,x,y", lines[0]);

  RecordingReceiver expected;
  const core::Build build =
      core::PrepareBuild(std::to_string(c.n), std::to_string(c.m), c.experiment);
  core::SampleCurves(build, expected);
  const std::size_t curves = c.experiment.Computes(core::FormId::Barycentric) ? 4 : 3;
  ASSERT_EQ(curves * static_cast<std::size_t>(c.n * c.m + 1), expected.calls.size());
  for (std::size_t i = 0; i < expected.calls.size(); ++i) {
    ASSERT_EQ(static_cast<int>(i % curves) + 1, expected.calls[i].curve) << i;
  }
  ExpectPrintedCalls(expected.calls, curves, lines);
}

// The three runs write to the same files one after the other. That works because each outcome has
// been read into memory before the next run truncates them.
TEST_P(SamplerExperiment, TheLiteralAlgorithmAndTheThreadsPrintTheSameBytes) {
  const Outcome fast = RunSampler(Args({}));
  ASSERT_EQ(0, fast.status) << fast.err;
  const Outcome literal = RunSampler(Args({"--literal"}));
  ASSERT_EQ(0, literal.status) << literal.err;
  EXPECT_EQ(fast.out, literal.out);
  const Outcome threads = RunSampler(Args({"--threads=3"}));
  ASSERT_EQ(0, threads.status) << threads.err;
  EXPECT_EQ(fast.out, threads.out);
}

using testing_support::MakeExperiment;

INSTANTIATE_TEST_SUITE_P(
    Options, SamplerExperiment,
    testing::Values(
        ExperimentCase{
            {"--nodes", "chebyshev"}, MakeExperiment(core::NodeFamily::Chebyshev, false), 7, 3},
        ExperimentCase{
            {"--barycentric"}, MakeExperiment(core::NodeFamily::Equidistant, true), 7, 3},
        ExperimentCase{{"--nodes=chebyshev", "--barycentric"},
                       MakeExperiment(core::NodeFamily::Chebyshev, true),
                       12,
                       2},
        ExperimentCase{{"--barycentric", "--nodes", "equidistant", "--arithmetic", "extended"},
                       MakeExperiment(core::NodeFamily::Equidistant, true),
                       5,
                       4},
        // Given again, the last choice holds.
        ExperimentCase{{"--nodes=chebyshev", "--arithmetic=extended", "--nodes=equidistant"},
                       MakeExperiment(core::NodeFamily::Equidistant, false),
                       6,
                       2},
        ExperimentCase{
            {"--arithmetic", "double"},
            MakeExperiment(core::NodeFamily::Equidistant, false, core::Arithmetic::Double),
            7,
            3},
        ExperimentCase{{"--arithmetic=double", "--barycentric", "--nodes=chebyshev"},
                       MakeExperiment(core::NodeFamily::Chebyshev, true, core::Arithmetic::Double),
                       30,
                       2},
        ExperimentCase{
            {"--arithmetic", "single"},
            MakeExperiment(core::NodeFamily::Equidistant, false, core::Arithmetic::Single),
            7,
            3},
        ExperimentCase{{"--arithmetic=single", "--barycentric", "--nodes=chebyshev"},
                       MakeExperiment(core::NodeFamily::Chebyshev, true, core::Arithmetic::Single),
                       30,
                       2},
        ExperimentCase{{"--arithmetic=double", "--arithmetic=extended", "--barycentric"},
                       MakeExperiment(core::NodeFamily::Equidistant, true),
                       9,
                       2}));

TEST(SamplerCommand, TheDefaultChoicesPrintWhatNoChoicePrints) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--nodes", "equidistant", "9", "3"},
        {"--arithmetic=extended", "9", "3"},
        {"--errors", "--nodes=equidistant", "--arithmetic", "extended", "9", "3"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    // The last two words are N and m, so the plain run has the same numbers and none of the
    // choices.
    std::vector<std::string> plainArgs = {args.end() - 2, args.end()};
    // --errors selects another output and is not one of the default choices under test, so the
    // plain run needs it as well. It is looked for in the first place only, so a new case must put
    // it there.
    if (args[0] == "--errors") plainArgs.insert(plainArgs.begin(), "--errors");
    const Outcome plain = RunSampler(plainArgs);
    const Outcome chosen = RunSampler(args);
    ASSERT_EQ(0, plain.status) << plain.err;
    EXPECT_EQ(0, chosen.status) << chosen.err;
    EXPECT_EQ(plain.out, chosen.out);
  }
}

// The two counts also use the two spellings of the option. With 40 and 7 there are 281 samples to
// divide among the threads, and their lines must still come out in order.
TEST(SamplerCommand, ThreadCountDoesNotChangeTheOutput) {
  const Outcome one = RunSampler({"--threads", "1", "40", "7"});
  const Outcome many = RunSampler({"--threads=6", "40", "7"});
  ASSERT_EQ(0, one.status);
  ASSERT_EQ(0, many.status);
  EXPECT_EQ(one.out, many.out);
}

// Every mode prints the same bytes on one thread, on the threads its work pays for (the
// default) and on more than that.
class SamplerThreads : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SamplerThreads, OneThreadTheDefaultAndManyPrintTheSameBytes) {
  std::vector<std::string> one = {"--threads", "1"};
  std::vector<std::string> many = {"--threads=6"};
  one.insert(one.end(), GetParam().begin(), GetParam().end());
  many.insert(many.end(), GetParam().begin(), GetParam().end());
  const Outcome single = RunSampler(one);
  ASSERT_EQ(0, single.status) << single.err;
  const Outcome chosen = RunSampler(GetParam());
  ASSERT_EQ(0, chosen.status) << chosen.err;
  EXPECT_EQ(single.out, chosen.out);
  const Outcome threads = RunSampler(many);
  ASSERT_EQ(0, threads.status) << threads.err;
  EXPECT_EQ(single.out, threads.out);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SamplerThreads,
    testing::Values(std::vector<std::string>{"100", "10"},
                    std::vector<std::string>{"--errors", "60", "5"},
                    std::vector<std::string>{"--errors", "--totals", "40", "5"},
                    std::vector<std::string>{"--sweep", "30", "3"},
                    std::vector<std::string>{"--nodes", "chebyshev", "--forms", "1,2,b", "--errors",
                                             "40", "3"},
                    std::vector<std::string>{"--lebesgue", "300", "10"},
                    std::vector<std::string>{"--lebesgue", "--nodes", "chebyshev", "--arithmetic",
                                             "single", "50", "3"}),
    [](const testing::TestParamInfo<std::vector<std::string>>& test) {
      std::string name;
      for (const std::string& arg : test.param) {
        for (const char c : arg)
          if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

TEST(SamplerCommand, TheLiteralAlgorithmPrintsTheSameBytes) {
  const Outcome fast = RunSampler({"23", "5"});
  const Outcome literal = RunSampler({"--literal", "23", "5"});
  ASSERT_EQ(0, literal.status) << literal.err;
  EXPECT_EQ(fast.out, literal.out);
}

// N*m is -5 here, so there is no sample to print. That is an empty result and not an error: the
// status is 0 and the header is still written.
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
  // The messages are given as the program ends them, with a full stop. The pair "abc" and "def"
  // fixes the order of reading, as both are wrong and m is the one reported. The last pair has a
  // product beyond the 32-bit range although N itself is allowed.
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
    // The whole error output is compared, so a usage text after the message would fail the test:
    // with status 1 the message stands alone.
    EXPECT_EQ("lagrange-sample: " + c.message + "\n", outcome.err);
  }
}

// An argument as a test's name shows it: control characters and other bytes outside printable
// ASCII as \xHH, a long one by its length.
std::string Visible(const std::string& arg) {
  // Keeps the 100000 digits out of the test listing: the argument "--threads=" followed by them is
  // shown as "--thread...(100010 bytes)".
  if (arg.size() > 40) return arg.substr(0, 8) + "...(" + std::to_string(arg.size()) + " bytes)";
  std::string out;
  for (const char c : arg) {
    // Where char is signed, a byte such as 0xFF is negative. Passed on like that it would print as
    // FFFFFFFF, which does not fit the escape, and it would count as smaller than 0x20.
    const auto byte = static_cast<unsigned char>(c);
    // Four characters such as \x1B and the final zero.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += byte < 0x20 || byte >= 0x7F ? std::string(escape) : std::string(1, c);
  }
  return out;
}

// A command line that the sampler refuses (status 2: the message, then the usage) or that fails
// (status 1: the message alone), and the message's line.
struct RefusedCase {
  std::vector<std::string> args;
  int status;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << "args";
  for (const std::string& arg : c.args) *os << " '" << Visible(arg) << "'";
}

// Used in building the table below. Objects like these are initialized in the order of their
// definitions in this file, so both strings have to stay above `kRefused`.
const std::string kLongDigits(100000, '7');
// The ellipsis character in UTF-8, one character of three bytes. In the three long cases of the
// table, 79 characters stand before it and 80 after it, the full stop included: the quote and 78
// digits in front, then 49 digits and the 31 characters of "' is not a valid integer value."
const std::string kEllipsis = "\xE2\x80\xA6";

const RefusedCase kRefused[] = {
    // Values.
    {{}, 2, "missing N and m."},
    {{"5"}, 2, "missing m."},
    {{"--errors", "5"}, 2, "missing m."},
    {{"--sweep", "5"}, 2, "missing m."},
    {{"1", "2", "3"}, 2, "unexpected argument '3' after N and m."},
    {{"1", "2", "3", "4"}, 2, "unexpected argument '3' after N and m."},
    // Options.
    {{"--function", "sin(", "4", "2"},
     2,
     "--function: Formula error at position 5: expected a number, x, a name or '('"},
    {{"--function=x+", "4", "2"},
     2,
     "--function: Formula error at position 3: expected a number, x, a name or '('"},
    {{"4", "2", "--function"}, 2, "--function needs a value."},
    {{"--foo"}, 2, "'--foo' is not an option."},
    {{"--bogus", "5", "5"}, 2, "'--bogus' is not an option."},
    {{"5", "5", "--threadsx"}, 2, "'--threadsx' is not an option."},
    {{"--literal=1", "5", "5"}, 2, "'--literal=1' is not an option."},
    {{"--help", "--foo"}, 2, "'--foo' is not an option."},
    // A word after a single "-" is an option too, unless it is a negative number or "-" alone.
    {{"-t", "5", "5"}, 2, "'-t' is not an option."},
    {{"5", "5", "-v"}, 2, "'-v' is not an option."},
    {{"-threads=2", "5", "5"}, 2, "'-threads=2' is not an option."},
    {{"-x", "5"}, 2, "'-x' is not an option."},
    {{"-$", "5"}, 2, "'-$' is not an option."},
    {{"- 5", "5"}, 2, "'- 5' is not an option."},
    {{"-5", "3"}, 1, "N = -5 is out of range: N must be between 1 and 1000."},
    {{"-0x5", "3"}, 1, "N = -5 is out of range: N must be between 1 and 1000."},
    {{"-$a", "3"}, 1, "N = -10 is out of range: N must be between 1 and 1000."},
    {{"-Xa", "3"}, 1, "N = -10 is out of range: N must be between 1 and 1000."},
    {{"-99999999999", "3"}, 1, "'-99999999999' is not a valid integer value."},
    {{"-1e5", "3"}, 1, "'-1e5' is not a valid integer value."},
    {{"-", "3"}, 1, "'-' is not a valid integer value."},
    {{"--", "-t", "3"}, 1, "'-t' is not a valid integer value."},
    // Options that exclude each other.
    {{"--literal", "--threads", "2", "5", "5"}, 2, "--literal cannot be combined with --threads."},
    {{"--threads=2", "--literal", "5", "5"}, 2, "--literal cannot be combined with --threads."},
    {{"--errors", "--literal", "5", "5"}, 2, "--literal cannot be combined with --errors."},
    {{"--lebesgue", "--literal", "5", "5"}, 2, "--literal cannot be combined with --lebesgue."},
    {{"--lebesgue", "--errors", "5", "5"}, 2, "--lebesgue cannot be combined with --errors."},
    {{"--sweep", "--lebesgue", "5", "5"}, 2, "--lebesgue cannot be combined with --sweep."},
    {{"--lebesgue", "--totals", "5", "5"}, 2, "--totals goes with --errors only."},
    {{"--sweep", "--literal", "5", "5"}, 2, "--literal cannot be combined with --sweep."},
    {{"--sweep", "--errors", "5", "5"}, 2, "--errors cannot be combined with --sweep."},
    {{"--totals", "5", "5"}, 2, "--totals goes with --errors only."},
    {{"--sweep", "--totals", "5", "5"}, 2, "--totals goes with --errors only."},
    {{"--errors", "--totals=1", "5", "5"}, 2, "'--totals=1' is not an option."},
    // The forms.
    {{"--forms", "", "5", "5"}, 2, "--forms: '' has an empty item."},
    {{"--forms=1,", "5", "5"}, 2, "--forms: '1,' has an empty item."},
    {{"--forms", ",b", "5", "5"}, 2, "--forms: ',b' has an empty item."},
    {{"--forms", "1,3", "5", "5"}, 2, "--forms: '3' is not one of 1, 2, b."},
    {{"--forms", "B", "5", "5"}, 2, "--forms: 'B' is not one of 1, 2, b."},
    {{"--forms", "12", "5", "5"}, 2, "--forms: '12' is not one of 1, 2, b."},
    {{"--forms", "b,1,b", "5", "5"}, 2, "--forms: 'b' is given twice."},
    {{"--barycentric", "--forms", "1,2", "5", "5"},
     2,
     "--barycentric means --forms 1,2,b and cannot be combined with other forms."},
    {{"--errors", "--forms=b", "--barycentric", "5", "5"},
     2,
     "--barycentric means --forms 1,2,b and cannot be combined with other forms."},
    {{"5", "5", "--forms"}, 2, "--forms needs a value."},
    // The experiment's choices.
    {{"--nodes"}, 2, "--nodes needs a value."},
    {{"--nodes", "foo", "5", "5"}, 2, "--nodes: 'foo' is not one of equidistant, chebyshev."},
    {{"--nodes=Chebyshev", "5", "5"},
     2,
     "--nodes: 'Chebyshev' is not one of equidistant, chebyshev."},
    {{"--nodes=", "5", "5"}, 2, "--nodes: '' is not one of equidistant, chebyshev."},
    {{"5", "5", "--arithmetic"}, 2, "--arithmetic needs a value."},
    {{"--arithmetic", "float", "5", "5"},
     2,
     "--arithmetic: 'float' is not one of extended, double, single."},
    {{"--arithmetic", "double", "0", "5"}, 1, "Floating point division by zero."},
    {{"--literal", "--arithmetic=double", "--barycentric", "5", "0"},
     1,
     "Floating point division by zero."},
    {{"--sweep", "--barycentric", "--literal", "5", "5"},
     2,
     "--literal cannot be combined with --sweep."},
    {{"--errors", "--nodes", "cheb", "5", "5"},
     2,
     "--nodes: 'cheb' is not one of equidistant, chebyshev."},
    {{"--barycentric=yes", "5", "5"}, 2, "'--barycentric=yes' is not an option."},
    {{"--nodesx", "5", "5"}, 2, "'--nodesx' is not an option."},
    // The thread count, read as N and m are.
    {{"--threads"}, 2, "--threads needs a value."},
    {{"5", "5", "--threads"}, 2, "--threads needs a value."},
    {{"--threads", "0", "5", "5"}, 2, "T = 0 is out of range: T must be between 1 and 1024."},
    {{"--threads", "100000", "5", "5"},
     2,
     "T = 100000 is out of range: T must be between 1 and 1024."},
    {{"--threads=1025", "5", "5"}, 2, "T = 1025 is out of range: T must be between 1 and 1024."},
    {{"--threads", "0x401", "5", "5"},
     2,
     "T = 1025 is out of range: T must be between 1 and 1024."},
    {{"--threads", "-1", "5", "5"}, 2, "T = -1 is out of range: T must be between 1 and 1024."},
    {{"--threads=$FFFFFFFF", "5", "5"}, 2, "T = -1 is out of range: T must be between 1 and 1024."},
    {{"--threads", "x", "5", "5"}, 2, "--threads: 'x' is not a valid integer value."},
    {{"--threads=abc", "5", "5"}, 2, "--threads: 'abc' is not a valid integer value."},
    {{"--threads=", "5", "5"}, 2, "--threads: '' is not a valid integer value."},
    {{"--threads", "2.5", "5", "5"}, 2, "--threads: '2.5' is not a valid integer value."},
    {{"--threads", "99999999999", "5", "5"},
     2,
     "--threads: '99999999999' is not a valid integer value."},
    {{"--threads", "--literal", "5", "5"},
     2,
     "--threads: '--literal' is not a valid integer value."},
    // After "--" everything is a value.
    {{"--", "--threads", "5"}, 1, "'--threads' is not a valid integer value."},
    // Quoted texts are shown on one line, with control and format characters and bytes that are
    // not UTF-8 as escapes; UTF-8 letters stand.
    {{"5\n", "2"}, 1, "'5\\n' is not a valid integer value."},
    {{"\x1B[31mRED", "2"}, 1, "'\\x1b[31mRED' is not a valid integer value."},
    {{"5\x7F", "2"}, 1, "'5\\x7f' is not a valid integer value."},
    {{"\xFF", "2"}, 1, "'\\xff' is not a valid integer value."},
    {{"\xC2\x9B"
      "31m",
      "2"},
     1,
     "'\\xc2\\x9b31m' is not a valid integer value."},
    {{"5", "\t7"}, 1, "'\\t7' is not a valid integer value."},
    // Format characters too: the right-to-left override would reorder the line.
    {{"5\xE2\x80\xAE", "3"}, 1, "'5\\xe2\\x80\\xae' is not a valid integer value."},
    {{"\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C", "2"},  // "пять"
     1,
     "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C' is not a valid integer value."},
    {{"--a\x1B]0;title\x07", "5", "5"}, 2, "'--a\\x1b]0;title\\x07' is not an option."},
    {{"--threads=\r9", "5", "5"}, 2, "--threads: '\\r9' is not a valid integer value."},
    // A long text keeps both ends of the message.
    {{kLongDigits, "2"},
     1,
     "'" + std::string(78, '7') + kEllipsis + std::string(49, '7') +
         "' is not a valid integer value."},
    {{"--threads=" + kLongDigits, "5", "5"},
     2,
     "--threads: '" + std::string(67, '7') + kEllipsis + std::string(49, '7') +
         "' is not a valid integer value."},
    {{"--" + kLongDigits},
     2,
     "'--" + std::string(76, '7') + kEllipsis + std::string(61, '7') + "' is not an option."},
};

class SamplerRefusedCommand : public testing::TestWithParam<RefusedCase> {};

TEST_P(SamplerRefusedCommand, SaysWhatIsWrongOnOneLine) {
  const RefusedCase& c = GetParam();
  const Outcome outcome = RunSampler(c.args);
  EXPECT_EQ(c.status, outcome.status);
  // A refused or failed command leaves the standard output empty, without even the CSV header, so
  // a file it was directed to does not look like a result.
  EXPECT_TRUE(outcome.out.empty());
  const std::string line = "lagrange-sample: " + c.message + "\n";
  EXPECT_EQ(line + (c.status == 2 ? kUsage : ""), outcome.err);
  // Bounds the line whatever the length of the argument. The first case with 100000 digits gives
  // 180 bytes: 17 for "lagrange-sample: ", 162 for the message and one for the line feed.
  EXPECT_LT(line.size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SamplerRefusedCommand, testing::ValuesIn(kRefused));

// At N = 1000 the form-2 denominators underflow to 0 in double arithmetic, so that the first
// sample meets 0/0: the errors stop there with the fault, as the points do, and print no line
// of errors that were never computed.
TEST(SamplerDoubleFault, TheErrorsStopAtTheFaultAsThePointsDo) {
  const Outcome points = RunSampler({"--arithmetic=double", "1000", "10"});
  const Outcome errors = RunSampler({"--errors", "--arithmetic=double", "1000", "10"});
  // Both runs must fail with the same status and message. The output is compared for the errors
  // alone, where the fault at the first sample leaves just the header.
  for (const Outcome* outcome : {&points, &errors}) {
    EXPECT_EQ(1, outcome->status);
    EXPECT_EQ("lagrange-sample: Invalid floating point operation.\n", outcome->err);
  }
  EXPECT_EQ("k,x,F,method,data,form1,form2\n", errors.out);
}

// A single meets the faults of the double much earlier, with the same messages and status: form
// 1 overflows at the last sample of N = 86 (after its F), form 2 meets 0 / 0 at the first sample
// from N = 119 on, where the errors stop too, and the weights of the barycentric form overflow in
// its preparation from N = 132 on, which the literal algorithm meets at its first barycentric
// point; where the preparation faults, the literal algorithm's first fault is the one reported.
TEST(SamplerSingleFault, StopsWhereTheLiteralAlgorithmFaults) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
    std::size_t lines;  // printed before the message, the header included
  };
  for (const Case& c : {
           Case{{"--arithmetic=single", "86", "1"}, "Floating point overflow.", 1 + 3 * 86 + 1},
           Case{{"--arithmetic=single", "119", "1"}, "Invalid floating point operation.", 1 + 2},
           Case{{"--errors", "--arithmetic=single", "119", "1"},
                "Invalid floating point operation.",
                1},
           Case{
               {"--arithmetic=single", "--forms=b", "132", "2"}, "Floating point overflow.", 1 + 1},
           // The denominators of form 2 overflow in the preparation here, but the literal steps
           // meet 0 / 0 first, in the errors as in the points.
           Case{{"--errors", "--arithmetic=single", "1000", "1"},
                "Invalid floating point operation.",
                1},
           Case{{"--arithmetic=single", "1000", "1"}, "Invalid floating point operation.", 1 + 2},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome fast = RunSampler(c.args);
    EXPECT_EQ(1, fast.status);
    EXPECT_EQ(std::string("lagrange-sample: ") + c.message + "\n", fast.err);
    EXPECT_EQ(c.lines, Lines(fast.out).size());
    if (c.args[0] != "--errors") {
      std::vector<std::string> literal = c.args;
      literal.insert(literal.begin(), "--literal");
      const Outcome slow = RunSampler(literal);
      EXPECT_EQ(fast.status, slow.status);
      EXPECT_EQ(fast.out, slow.out);
      EXPECT_EQ(fast.err, slow.err);
    }
  }
}

// T is read as N and m are: leading zeros, blanks and hexadecimal up to the largest count.
TEST(SamplerCommand, ThreadCountsAreReadAsTheNumbersAre) {
  const Outcome plain = RunSampler({"7", "3"});
  ASSERT_EQ(0, plain.status) << plain.err;
  // 0x400 and $400 are both 1024, the largest count allowed, so these runs also check that the
  // upper limit itself is accepted. The thread count cannot be seen in the output; what is checked
  // is that the spelling is taken without a message and that the points stay the same.
  for (const std::vector<std::string>& threads : {std::vector<std::string>{"--threads=0004"},
                                                  {"--threads=00004"},
                                                  {"--threads", "0x400"},
                                                  {"--threads", "$400"},
                                                  {"--threads", " 4"},
                                                  {"--threads=+1"},
                                                  // given twice: the last count holds
                                                  {"--threads", "2", "--threads=3"}}) {
    std::vector<std::string> args = threads;
    args.insert(args.end(), {"7", "3"});
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome outcome = RunSampler(args);
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ("", outcome.err);
    EXPECT_EQ(plain.out, outcome.out);
  }
}

TEST(SamplerCommand, HelpDescribesTheCommand) {
  const Outcome outcome = RunSampler({"--help"});
  EXPECT_EQ(0, outcome.status);
  // Position 0 means that the output begins with the usage. Help that was asked for goes to the
  // standard output with status 0, while a refused command prints the same text as an error.
  EXPECT_EQ(0u, outcome.out.find(kUsage));
  EXPECT_NE(std::string::npos, outcome.out.find("k,curve,x,y"));
}

// The Lebesgue function: its header, a line per sample with λ = 1 exactly at the nodes (every
// m-th sample of equidistant nodes), and the constant last, at the first x where it is reached.
TEST(SamplerCommand, TheLebesgueFunctionEndsWithItsConstant) {
  const Outcome outcome = RunSampler({"--lebesgue", "20", "10"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(1u + 201u + 1u, lines.size());
  EXPECT_EQ("k,x,lambda", lines.front());
  EXPECT_EQ("0,0,1", lines[1]);
  EXPECT_EQ("10,0.10000000000000001,1", lines[11]);
  double largest = 0.0;
  std::string at;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::size_t comma = lines[i].rfind(',');
    const double lambda = std::strtod(lines[i].c_str() + comma + 1, nullptr);
    EXPECT_GE(lambda, 1.0) << lines[i];
    if (lambda > largest) {
      largest = lambda;
      at = lines[i].substr(lines[i].find(',') + 1, comma - lines[i].find(',') - 1);
    }
  }
  EXPECT_EQ("# Lambda = " + lines[4].substr(lines[4].rfind(',') + 1) + " at x = " + at,
            lines.back());
  EXPECT_EQ("0.029999999999999999", at);
  EXPECT_NEAR(1.1e4, largest, 0.05e4);
  EXPECT_NE(std::string::npos, RunSampler({"--help"}).out.find("--lebesgue"));
}

// On Chebyshev nodes the constant is small; the forms, which λ does not use, change nothing.
TEST(SamplerCommand, TheLebesgueConstantOfChebyshevNodesIsSmall) {
  const Outcome outcome = RunSampler({"--lebesgue", "--nodes=chebyshev", "20", "10"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(0u, lines.back().find("# Lambda = 2.8")) << lines.back();
  EXPECT_EQ(outcome.out,
            RunSampler({"--lebesgue", "--forms=b", "--nodes=chebyshev", "20", "10"}).out);
  EXPECT_EQ("k,x,lambda\n", RunSampler({"--lebesgue", "5", "-1"}).out);
}

// A write error, a full disk here, is reported with status 1 on every path that writes: the help,
// the header alone and the points.
TEST(SamplerCommand, OutputThatCannotBeWrittenIsAnErrorWithStatusOne) {
  // Linux's /dev/full accepts being opened and answers each write with "no space left", which
  // gives a full disk without any setup. Systems without it skip the test.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // The cases run from a short text to 30*100 + 1 = 3001 samples from the literal algorithm, so
  // the failure must be noticed for small outputs as well as for large ones.
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {"5", "-1"},
      {"2", "2"},
      {"--literal", "30", "100"},
  };
  for (const auto& args : cases) {
    const Outcome outcome = RunSampler(args, "/dev/full");
    EXPECT_EQ(1, outcome.status) << testing::PrintToString(args);
    EXPECT_EQ("lagrange-sample: Cannot write the output: No space left on device.\n", outcome.err)
        << testing::PrintToString(args);
  }
}

// A sampler started in the background with its output in a file; ended when the test ends.
class BackgroundSampler {
public:
  // Members are initialized in the order of their declaration, so `started_` may read `pid_` only
  // as long as `pid_` is declared first.
  BackgroundSampler(const std::vector<std::string>& args, const std::string& outputPath)
      : pid_(StartSampler(args, outputPath)), started_(pid_ >= 0) {}
  // Also runs when an ASSERT leaves the test early, so the long computation does not go on after
  // it. The waitpid after the signal collects the ended child, which would otherwise remain as a
  // zombie.
  ~BackgroundSampler() {
    if (!started_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  BackgroundSampler(const BackgroundSampler&) = delete;
  BackgroundSampler& operator=(const BackgroundSampler&) = delete;

  bool Started() const { return started_; }
  // With WNOHANG, waitpid returns at once, and 0 means that the child exists and has not ended.
  bool Running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }
  // Ends the run as Ctrl+C does.
  void Interrupt() {
    // Waits for the end after the signal, so the output file no longer changes once this returns.
    // Clearing `started_` keeps the destructor from signalling a process number that has already
    // been given back to the system.
    kill(pid_, SIGINT);
    waitpid(pid_, nullptr, 0);
    started_ = false;
  }

private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// A missing file counts as empty, so a caller can begin polling before the child has created it.
std::size_t FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Polls every 10 ms, for a minute at most.
bool WaitFor(const std::function<bool()>& condition) {
  // The steady clock does not jump when the system's time is set, so the limit holds. The
  // condition is tested before the deadline is looked at, and so at least once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A long run (degree 1000, one thread: many minutes) shows its header at once and its points as
// they come, in pieces far smaller than the output buffer of a megabyte, and an interrupted run
// keeps them.
TEST(SamplerCommand, TheHeaderAndThePointsArriveWhileALongRunGoesOn) {
  static constexpr char kHeader[] = "k,curve,x,y\n";
  const std::string path = TempBase() + ".out";
  // One million and one samples at degree 1000 on a single thread keep the process busy long
  // enough for the checks below to look at it while it runs.
  BackgroundSampler sampler({"--threads", "1", "1000", "1000"}, path);
  ASSERT_TRUE(sampler.Started());
  ASSERT_TRUE(WaitFor([&] { return FileSize(path) > 0; }));
  EXPECT_TRUE(sampler.Running());
  // `sizeof kHeader` counts the final zero, so the header's length is one less: 12 bytes.
  EXPECT_EQ(kHeader, ReadFile(path).substr(0, sizeof kHeader - 1));
  std::size_t firstPoints = 0;
  ASSERT_TRUE(WaitFor([&] {
    // The subtraction is unsigned and needs the 12 bytes of the header to be in the file already,
    // which the check above has just looked at. What is left is the size of the points written so
    // far.
    firstPoints = FileSize(path) - (sizeof kHeader - 1);
    return firstPoints > 0;
  }));
  EXPECT_TRUE(sampler.Running());
  // The limit is 262144 bytes, a quarter of a megabyte. Had the points waited for a full buffer of
  // a megabyte, the first size seen would be well above it.
  EXPECT_LT(firstPoints, std::size_t{256} << 10);
  sampler.Interrupt();
  // Read after the process has ended. The last line may be cut off by the interruption, so just
  // the header and the first point, curve 1 of sample 0 at x = 0, are examined.
  const std::vector<std::string> lines = Lines(ReadFile(path));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ("k,curve,x,y", lines[0]);
  EXPECT_EQ(0u, lines[1].find("0,1,0,"));
}

// The sweep shows its header at once too: its first line, that of degree 1 with 10^8
// samples on one thread, takes minutes, and an interrupted run keeps the header.
TEST(SamplerCommand, TheSweepShowsItsHeaderBeforeItsFirstDegree) {
  static constexpr char kHeader[] = "n,method,data,form1,form2,forms\n";
  const std::string path = TempBase() + ".out";
  BackgroundSampler sampler({"--sweep", "--threads", "1", "1", "100000000"}, path);
  ASSERT_TRUE(sampler.Started());
  ASSERT_TRUE(WaitFor([&] { return FileSize(path) > 0; }));
  EXPECT_TRUE(sampler.Running());
  EXPECT_EQ(kHeader, ReadFile(path));
  sampler.Interrupt();
  EXPECT_EQ(kHeader, ReadFile(path));
}

}  // namespace

namespace {

using core::Arb;

// The working precision in bits. A double has 53, so the intervals stay narrow enough for Rounded
// to settle the last bit, even after subtractions of nearly equal numbers.
constexpr slong kPrec = 256;

// The double enters without rounding, so the product's error comes from `a` and the multiplication
// alone. `b` is held in a separate variable, so `result` and `a` may be the same number, as in
// TrueF.
void MulD(arb_t result, const arb_t a, double b) {
  Arb t;
  arb_set_d(t.value, b);
  arb_mul(result, a, t.value, kPrec);
}

// F*(x) = x·√x / ((1 + x²)·√(1 + 10x²)) for an exact x.
void TrueF(arb_t result, double x) {
  Arb s, d;
  // `s` becomes √x and then x·√x, while `d` collects the denominator. For x = 1 that is 1 over
  // 2·√11, about 0.1508.
  arb_set_d(s.value, x);
  arb_sqrt(s.value, s.value, kPrec);
  MulD(s.value, s.value, x);
  arb_set_d(d.value, 1 + 10 * x * x);  // exact for the x below
  arb_sqrt(d.value, d.value, kPrec);
  MulD(d.value, d.value, 1 + x * x);
  arb_div(result, s.value, d.value, kPrec);
}

double Rounded(const arb_t x) {
  // The value is known as an interval. This checks that each number in it rounds to the same
  // double, so that rounding the midpoint gives the correctly rounded result. Without it, a
  // comparison of bits could fail or pass by the choice of precision.
  EXPECT_TRUE(arb_can_round_arf(x, 53, ARF_RND_NEAR));
  return arf_get_d(arb_midref(x), ARF_RND_NEAR);
}

TEST(SamplerCommand, ErrorsOfTheParabolaMatchTheirFormulas) {
  const Outcome outcome = RunSampler({"--errors", "2", "2"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  // The header and the samples k = 0 to 4, six lines.
  ASSERT_EQ(2u * 2u + 2u, lines.size());
  EXPECT_EQ("k,x,F,method,data,form1,form2", lines[0]);
  // Nodes 0, 1, 2 are exact and the true ones: there every error is exact, only the data error
  // F(X[i]) − F*(X[i]) remains.
  EXPECT_EQ("0,0,0,0,0,0,0", lines[1]);

  // The returned value is not used; the call is made for its effect, before the evaluators below.
  // Lagrange1 and Lagrange2 are given just the degree and x, with no nodes as arguments.
  core::PrepareSampling(2, 2);
  const core::Extended y1 = core::F(rtl::ToExtended(1));
  const core::Extended y2 = core::F(rtl::ToExtended(2));
  // The computed values y1 and y2 and the true values of F at the same nodes are kept apart: the
  // parabola through the first pair is what the program interpolates, the one through the second
  // is what it would be without errors in the data.
  Arb f1, f2, trueF1, trueF2;
  core::SetArb(f1.value, y1);
  core::SetArb(f2.value, y2);
  TrueF(trueF1.value, 1.0);
  TrueF(trueF2.value, 2.0);
  // The parabola through (0, 0), (1, y1), (2, y2) at x: y1·x(2 − x) + y2·x(x − 1)/2.
  const auto parabola = [](arb_t result, const arb_t a, const arb_t b, double x) {
    Arb t;
    // The weights are worked out in double and are exact for the x used here: at x = 0.5 they are
    // 0.5·1.5 = 0.75 for the first value and 0.5·(−0.5)/2 = −0.125 for the second. The node at 0
    // has the value 0 and needs no term.
    MulD(result, a, x * (2 - x));
    MulD(t.value, b, x * (x - 1) / 2);
    arb_add(result, result, t.value, kPrec);
  };
  // Sample 0 was compared as a whole line above. Sample k stands on line k + 1, after the header.
  for (const int k : {1, 2, 3, 4}) {
    SCOPED_TRACE(lines[static_cast<std::size_t>(k) + 1]);
    const double x = 0.5 * k;
    long long index = 0;
    // The fields after k: x, F, method, data, form1, form2. F is read to get past it and is not
    // checked here.
    double fields[6] = {};
    ASSERT_EQ(7, std::sscanf(lines[static_cast<std::size_t>(k) + 1].c_str(),
                             "%lld,%lf,%lf,%lf,%lf,%lf,%lf", &index, &fields[0], &fields[1],
                             &fields[2], &fields[3], &fields[4], &fields[5]));
    EXPECT_EQ(k, index);
    EXPECT_EQ(x, fields[0]);
    Arb p, pTrue, e, l;
    parabola(p.value, f1.value, f2.value, x);
    parabola(pTrue.value, trueF1.value, trueF2.value, x);
    // The nodes are 0, 1 and 2 and the step is 0.5, so even k fall on a node: k = 2 is x = 1.
    const bool node = k % 2 == 0;
    // The method error is the true F minus the parabola through true values. It vanishes at a
    // node, where the parabola meets F, and elsewhere it must be the correctly rounded difference.
    if (node) {
      EXPECT_EQ(0.0, fields[2]);
    } else {
      TrueF(e.value, x);
      arb_sub(e.value, e.value, pTrue.value, kPrec);
      EXPECT_EQ(Bits(Rounded(e.value)), Bits(fields[2]));
    }
    // The data error is the parabola through the computed values minus the one through the true
    // values. It is compared at nodes too, since there it is the error of the computed F itself.
    arb_sub(e.value, p.value, pTrue.value, kPrec);
    EXPECT_EQ(Bits(Rounded(e.value)), Bits(fields[3]));
    // The abscissa in extended arithmetic, k/2, exact for these k, so the literal forms are
    // evaluated at the same point as the formulas.
    const core::Extended xe = rtl::ToExtended(k) / rtl::ToExtended(2);
    const core::Extended forms[2] = {core::Lagrange1(2, xe), core::Lagrange2(2, xe)};
    for (int f = 0; f < 2; ++f) {
      core::SetArb(l.value, forms[f]);
      // A form's error is its computed value minus the exact parabola through the same data, which
      // leaves the rounding of the evaluation alone. At a node both forms must return the node's
      // value itself, hence a difference of exactly zero.
      arb_sub(e.value, l.value, p.value, kPrec);
      if (node) {
        EXPECT_EQ(0.0, fields[4 + f]);
        EXPECT_TRUE(arb_is_zero(e.value));
      } else {
        EXPECT_EQ(Bits(Rounded(e.value)), Bits(fields[4 + f]));
      }
    }
  }
}

// x and F are printed as the sampler prints them.
TEST(SamplerCommand, ErrorsPrintXAndFAsThePointsDo) {
  const Outcome errors = RunSampler({"--errors", "30", "7"});
  const Outcome points = RunSampler({"30", "7"});
  ASSERT_EQ(0, errors.status) << errors.err;
  ASSERT_EQ(0, points.status) << points.err;
  const std::vector<std::string> pointLines = Lines(points.out);
  const std::vector<std::string> errorLines = Lines(errors.out);
  ASSERT_EQ(30u * 7u + 2u, errorLines.size());
  for (std::size_t k = 0; k + 1 < errorLines.size(); ++k) {
    const std::string& pointLine = pointLines[3 * k + 1];  // curve 1: k,1,x,F
    // Removes the curve's number by joining the text before the first comma with the text from the
    // second one on: "2,1,x,F" becomes "2,x,F", the beginning of an error line.
    const std::string prefix = pointLine.substr(0, pointLine.find(',')) +
                               pointLine.substr(pointLine.find(',', pointLine.find(',') + 1));
    // The comma added to the prefix makes F end there; otherwise a number cut short would also
    // match as the beginning of a longer one.
    ASSERT_EQ(0u, errorLines[k + 1].find(prefix + ",")) << errorLines[k + 1];
  }
}

// Counts from 0, so index 3 of an --errors line is the method error and index 1 of a --sweep line
// is the largest of them.
double Field(const std::string& line, int index) {
  std::istringstream in(line);
  std::string field;
  for (int i = 0; i <= index; ++i) std::getline(in, field, ',');
  return std::strtod(field.c_str(), nullptr);
}

// Each line of the sweep holds the largest |error| of the --errors output of its degree, and the
// largest |L1 − L2| of that build, taken here from the literal evaluators.
TEST(SamplerCommand, TheSweepHoldsTheLargestErrorsOfEveryDegree) {
  constexpr int kN = 9, kM = 4;
  const Outcome sweep = RunSampler({"--sweep", std::to_string(kN), std::to_string(kM)});
  ASSERT_EQ(0, sweep.status) << sweep.err;
  const std::vector<std::string> lines = Lines(sweep.out);
  ASSERT_EQ(kN + 1u, lines.size());
  EXPECT_EQ("n,method,data,form1,form2,forms", lines[0]);
  for (int n = 1; n <= kN; ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n)];
    SCOPED_TRACE(line);
    EXPECT_EQ(0u, line.find(std::to_string(n) + ","));
    // A separate run for each degree, with the same m, supplies the samples whose maximum the
    // sweep's line must hold.
    const Outcome errors = RunSampler({"--errors", std::to_string(n), std::to_string(kM)});
    ASSERT_EQ(0, errors.status) << errors.err;
    const std::vector<std::string> samples = Lines(errors.out);
    ASSERT_EQ(static_cast<std::size_t>(n * kM + 2), samples.size());
    // The four errors stand in the same order in both outputs, from field 3 in an --errors line
    // and from field 1 in a sweep line. Maxima of doubles that were read back exactly are exact
    // themselves, so the bits can be compared.
    for (int e = 0; e < 4; ++e) {
      double largest = 0.0;
      for (std::size_t k = 1; k < samples.size(); ++k)
        largest = std::max(largest, std::fabs(Field(samples[k], 3 + e)));
      EXPECT_EQ(Bits(largest), Bits(Field(line, 1 + e))) << "column " << 1 + e;
    }
    // Made before the evaluators are called for this degree; they receive the degree and x alone.
    // The abscissas are taken from the build, so they are the ones its own sampling uses.
    const core::Build build = core::BuildOfDegree(n, kM);
    double forms = 0.0;
    for (int k = 0; k <= n * kM; ++k) {
      const core::Extended x = build.Sample(k).x;
      Arb a, b, d;
      core::SetArb(a.value, core::Lagrange1(n, x));
      core::SetArb(b.value, core::Lagrange2(n, x));
      // With exact precision the subtraction does not round, so Rounded performs the one rounding
      // there is. Equal forms give a true zero, which leaves the maximum as it was.
      arb_sub(d.value, a.value, b.value, ARF_PREC_EXACT);
      if (!arb_is_zero(d.value)) forms = std::max(forms, std::fabs(Rounded(d.value)));
    }
    EXPECT_EQ(Bits(forms), Bits(Field(line, 5)));
    // Keeps the comparison from passing on zeros alone: from degree 3 on the two forms must differ
    // somewhere. For degrees 1 and 2 nothing is claimed.
    if (n >= 3) {
      EXPECT_GT(forms, 0.0);
    }
  }
}

// The two error modes: their option, their header and the lines of `N = 30, m = 7`.
struct ErrorMode {
  const char* option;
  const char* header;
  // Counts the header too: --errors has 30*7 + 1 samples and so 212 lines, --sweep has one line
  // for each of the 30 degrees and so 31, whatever m is.
  std::size_t lines;
};

void PrintTo(const ErrorMode& mode, std::ostream* out) { *out << mode.option; }

class SamplerErrorMode : public testing::TestWithParam<ErrorMode> {};

TEST_P(SamplerErrorMode, KeepsTheInputRules) {
  const std::string option = GetParam().option;
  const std::string header = std::string(GetParam().header) + "\n";
  // The messages are the same as those of the points for the same input, and a value refused here
  // leaves not even a header behind.
  const Outcome bad = RunSampler({option, "1001", "1"});
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ("lagrange-sample: N = 1001 is out of range: N must be between 1 and 1000.\n", bad.err);
  EXPECT_TRUE(bad.out.empty());
  const Outcome text = RunSampler({option, "abc", "1"});
  EXPECT_EQ(1, text.status);
  EXPECT_EQ("lagrange-sample: 'abc' is not a valid integer value.\n", text.err);
  const Outcome zero = RunSampler({option, "5", "0"});
  EXPECT_EQ(1, zero.status);
  EXPECT_EQ("lagrange-sample: Floating point division by zero.\n", zero.err);
  // A negative m leaves nothing to compute, so the header is the whole output and the run
  // succeeds, as it does for the points.
  const Outcome empty = RunSampler({option, "5", "-1"});
  EXPECT_EQ(0, empty.status);
  EXPECT_EQ(header, empty.out);
  // A condition and not a skip, so that the checks above still count on a system without
  // /dev/full. Just the beginning of the message is compared here.
  if (access("/dev/full", W_OK) == 0) {
    const Outcome full = RunSampler({option, "3", "2"}, "/dev/full");
    EXPECT_EQ(1, full.status);
    EXPECT_EQ(0u, full.err.find("lagrange-sample: Cannot write the output:")) << full.err;
  }
}

TEST_P(SamplerErrorMode, TheThreadCountChangesNothing) {
  const std::string option = GetParam().option;
  const Outcome one = RunSampler({option, "--threads", "1", "30", "7"});
  const Outcome many = RunSampler({option, "--threads=5", "30", "7"});
  ASSERT_EQ(0, one.status) << one.err;
  ASSERT_EQ(0, many.status) << many.err;
  EXPECT_EQ(GetParam().lines, Lines(one.out).size());
  EXPECT_EQ(0u, one.out.find(std::string(GetParam().header) + "\n"));
  // The outputs are compared byte for byte, so both the values and the order of the lines must be
  // independent of how the work is divided. The spelling $1E below is 30.
  EXPECT_EQ(one.out, many.out);
  // The hexadecimal spelling of the window's fields reads the same.
  EXPECT_EQ(one.out, RunSampler({option, "--threads", "1", "$1E", "0x7"}).out);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorsAndSweep, SamplerErrorMode,
    testing::Values(ErrorMode{"--errors", "k,x,F,method,data,form1,form2", 30u * 7u + 2u},
                    ErrorMode{"--sweep", "n,method,data,form1,form2,forms", 31u}),
    [](const testing::TestParamInfo<ErrorMode>& p) {
      // Names the cases "errors" and "sweep": the two dashes are dropped because GoogleTest
      // accepts only letters, digits and underscores in such names.
      return std::string(p.param.option).substr(2);
    });

// The writers of both modes on builds that fault, in this process: the lines before the fault are
// written, and the error is the one the literal algorithm raises there.
class ErrorWriters : public testing::Test {
protected:
  // What `write` writes into a file of this test's own, and the message of what it throws.
  static std::pair<std::string, std::string> Written(const std::function<void(std::FILE*)>& write) {
    const std::string path = TempBase() + ".csv";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, out);
    std::string message;
    try {
      write(out);
      // Reached when `write` returns without throwing. It records the failure and goes on, so the
      // file is still closed and its text returned for the other checks.
      ADD_FAILURE() << "no error";
    } catch (const rtl::EInvalidOp& error) {
      message = error.Message();
    }
    // Closing flushes what the stream still holds. Reading the file before this could miss lines
    // that were written ahead of the fault.
    std::fclose(out);
    return {ReadFile(path), message};
  }
};

TEST_F(ErrorWriters, TheErrorsStopAtTheSampleThatFaults) {
  // The step −1 puts sample 1 at x = −1, where F fails.
  const core::Build build = core::MakeBuild(5, 10, rtl::ToExtended(-1));
  const auto [text, message] =
      Written([&](std::FILE* out) { tools::WriteSampleErrors(build, 3, out); });
  // Sample 0 at x = 0 is still complete and its errors are all zero. Nothing of sample 1 may
  // appear, not even the beginning of its line.
  EXPECT_EQ("k,x,F,method,data,form1,form2\n0,0,0,0,0,0,0\n", text);
  EXPECT_EQ("Invalid floating point operation", message);
}

TEST_F(ErrorWriters, TheErrorsOfAnExperimentStopAtTheSampleThatFaults) {
  core::Experiment experiment;
  experiment.nodes = core::NodeFamily::Chebyshev;
  experiment.forms = core::FormSet::All();
  const core::Build build = core::MakeBuild(5, 10, rtl::ToExtended(-1), experiment);
  const auto [text, message] =
      Written([&](std::FILE* out) { tools::WriteSampleErrors(build, 2, out); });
  EXPECT_EQ("k,x,F,method,data,form1,form2,form3\n0,0,0,0,0,0,0,0\n", text);
  EXPECT_EQ("Invalid floating point operation", message);
}

TEST_F(ErrorWriters, TheSweepStopsAtTheDegreeThatFaults) {
  const Outcome sweep = RunSampler({"--sweep", "5", "4"});
  ASSERT_EQ(0, sweep.status) << sweep.err;
  const std::vector<std::string> lines = Lines(sweep.out);
  ASSERT_EQ(6u, lines.size());
  const core::Build build = core::PrepareBuild("5", "4");
  testing_support::FaultSweepDegree(3);
  const auto [text, message] =
      Written([&](std::FILE* out) { tools::WriteErrorMaxima(build, 0, out); });
  testing_support::FaultSweepDegree(0);
  EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", text);
  EXPECT_EQ("Invalid floating point operation", message);
}

// Both writers flush the header before they compute: where memory runs out in the first
// computation, on the one thread, the file holds the header.
TEST_F(ErrorWriters, TheHeaderIsThereBeforeTheComputation) {
  struct Writer {
    void (*write)(const core::Build&, unsigned, std::FILE*);
    const char* header;
  };
  const auto writeSampleErrors = [](const core::Build& b, unsigned threads, std::FILE* out) {
    tools::WriteSampleErrors(b, threads, out);
  };
  const Writer writers[] = {{writeSampleErrors, "k,x,F,method,data,form1,form2\n"},
                            {tools::WriteErrorMaxima, "n,method,data,form1,form2,forms\n"}};
  const core::Build build = core::PrepareBuild("30", "7");
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.header);
    const std::string path = TempBase() + ".csv";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    testing_support::FailFlintAllocations(1);
    EXPECT_THROW(writer.write(build, 1, out), rtl::EOutOfMemory);
    testing_support::FailFlintAllocations(0);
    EXPECT_EQ(writer.header, ReadFile(path)) << "read before the file is closed";
    std::fclose(out);
  }
}

// The error modes on the experiment's nodes and forms, against the reference built here on the
// Chebyshev nodes (or the equidistant ones) with the forms of the literal algorithms.
struct ExperimentErrorsCase {
  std::vector<std::string> options;  // beside the mode's
  core::NodeFamily nodes;
  bool barycentric;
  int n;
  int m;
  core::Arithmetic arithmetic = core::Arithmetic::Extended;  // as --arithmetic among the options
};

void PrintTo(const ExperimentErrorsCase& c, std::ostream* os) {
  for (const std::string& option : c.options) *os << option << " ";
  *os << c.n << " " << c.m;
}

// The errors of sample k of the build of degree n with m, from the literal algorithms: the
// abscissa as the sampling forms it, the forms on the family's nodes.
struct LiteralSample {
  core::Extended x;
  core::SampleErrors errors;
  // The first form's value minus the second's at this sample, with its sign; the sweep test takes
  // the absolute value.
  double forms;
  double f;
};

// In an IEEE arithmetic the reference goes through the nodes of its format and its F there.
class LiteralErrors {
public:
  LiteralErrors(core::NodeFamily nodes, int n, int m,
                core::Arithmetic arithmetic = core::Arithmetic::Extended)
      : family_(nodes), n_(n), m_(m), arithmetic_(arithmetic), step_(core::PrepareSampling(n, m)) {
    core::InitNodes(grid_, n);
    core::TNodeArray interpolation{};
    if (arithmetic != core::Arithmetic::Extended) {
      core::VisitArithmetic(arithmetic, [&]<class T>(core::FormatTag<T>) {
        if constexpr (!std::is_same_v<T, core::Extended>) PrepareIn<T>();
      });
      return;
    }
    if (nodes == core::NodeFamily::Chebyshev) {
      core::InitChebyshevNodes(interpolation, n);
    } else {
      core::InitNodes(interpolation, n);
    }
    reference_ = std::make_unique<core::ExactReference>(n, nodes, interpolation);
  }

  LiteralSample At(int k, bool barycentric) const {
    if (arithmetic_ != core::Arithmetic::Extended) {
      return core::VisitArithmetic(arithmetic_, [&]<class T>(core::FormatTag<T>) {
        if constexpr (std::is_same_v<T, core::Extended>) {
          return LiteralSample{};
        } else {
          return AtIn<T>(k, barycentric);
        }
      });
    }
    const core::Extended x =
        rtl::ToExtended(k % m_) * step_ + grid_[static_cast<std::size_t>(k / m_)];
    const core::Extended l1 = core::Lagrange1On(family_, n_, x);
    const core::Extended l2 = core::Lagrange2On(family_, n_, x);
    const core::SampleErrors errors =
        barycentric ? reference_->Errors(x, l1, l2, core::Barycentric(n_, x, family_))
                    : reference_->Errors(x, l1, l2);
    return {x, errors, core::ExactReference::Difference(l1, l2), static_cast<double>(core::F(x))};
  }

private:
  // The grid and the step of the format, written out here: i·(2/n) and 2/(n·m), each rounded
  // once (n·m is small here, so that the format holds it exactly).
  template <class T>
  void PrepareIn() {
    const T h = T(2) / static_cast<T>(n_);
    for (int i = 0; i < n_; ++i) formatGrid_[i] = rtl::ExtendedOfIeee(static_cast<T>(i) * h);
    formatGrid_[n_] = rtl::ToExtended(2);
    formatStep_ = rtl::ExtendedOfIeee(T(2) / static_cast<T>(n_ * m_));
    core::NodeArrayOf<T> nodes{};
    core::InitNodesIn<T>(family_, nodes, n_);
    core::TNodeArray interpolation{};
    core::TNodeArray values{};
    for (int i = 0; i <= n_; ++i) {
      interpolation[i] = rtl::ExtendedOfIeee(nodes[i]);
      values[i] = rtl::ExtendedOfIeee(core::FIn<T>(nodes[i]));
    }
    reference_ = std::make_unique<core::ExactReference>(n_, family_, interpolation, &values);
  }

  template <class T>
  LiteralSample AtIn(int k, bool barycentric) const {
    const T xt = static_cast<T>(k % m_) * static_cast<T>(static_cast<double>(formatStep_)) +
                 static_cast<T>(static_cast<double>(formatGrid_[static_cast<std::size_t>(k / m_)]));
    const core::Extended x = rtl::ExtendedOfIeee(xt);
    const core::Extended l1 = rtl::ExtendedOfIeee(core::Lagrange1In<T>(family_, n_, xt));
    const core::Extended l2 = rtl::ExtendedOfIeee(core::Lagrange2In<T>(family_, n_, xt));
    const core::SampleErrors errors =
        barycentric ? reference_->Errors(
                          x, l1, l2, rtl::ExtendedOfIeee(core::BarycentricIn<T>(n_, xt, family_)))
                    : reference_->Errors(x, l1, l2);
    return {x, errors, core::ExactReference::Difference(l1, l2),
            static_cast<double>(core::FIn<T>(xt))};
  }

  core::NodeFamily family_;
  int n_;
  int m_;
  core::Arithmetic arithmetic_;
  core::Extended step_;
  core::TNodeArray grid_{};
  core::TNodeArray formatGrid_{};
  core::Extended formatStep_ = rtl::ToExtended(0);
  std::unique_ptr<core::ExactReference> reference_;
};

// The doubles of a CSV line.
std::vector<double> Fields(const std::string& line) {
  std::vector<double> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');)
    fields.push_back(std::strtod(field.c_str(), nullptr));
  return fields;
}

std::vector<core::UnboundedDouble> ErrorColumns(const core::SampleErrors& errors,
                                                bool barycentric) {
  // The order is that of the CSV columns, which lets the tests compare by position: from field 3
  // in an --errors line and from field 1 in a sweep line. The barycentric error comes last and is
  // left out when it was not computed.
  std::vector<core::UnboundedDouble> columns = {errors.method, errors.data, errors.form1,
                                                errors.form2};
  if (barycentric) columns.push_back(errors.form3);
  return columns;
}

class SamplerExperimentErrors : public testing::TestWithParam<ExperimentErrorsCase> {
protected:
  static std::vector<std::string> Args(const std::string& mode) {
    const ExperimentErrorsCase& c = GetParam();
    std::vector<std::string> args = {mode};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {std::to_string(c.n), std::to_string(c.m)});
    return args;
  }
};

TEST_P(SamplerExperimentErrors, EverySampleHasTheErrorsOfTheLiteralForms) {
  const ExperimentErrorsCase& c = GetParam();
  const Outcome outcome = RunSampler(Args("--errors"));
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(static_cast<std::size_t>(c.n * c.m + 2), lines.size());
  EXPECT_EQ(c.barycentric ? "k,x,F,method,data,form1,form2,form3" : "k,x,F,method,data,form1,form2",
            lines[0]);
  const LiteralErrors literal(c.nodes, c.n, c.m, c.arithmetic);
  int nonzeroForm3 = 0;
  for (int k = 0; k <= c.n * c.m; ++k) {
    const std::string& line = lines[static_cast<std::size_t>(k) + 1];
    SCOPED_TRACE(line);
    const LiteralSample sample = literal.At(k, c.barycentric);
    const std::vector<core::UnboundedDouble> columns = ErrorColumns(sample.errors, c.barycentric);
    const std::vector<double> fields = Fields(line);
    ASSERT_EQ(3 + columns.size(), fields.size());
    EXPECT_EQ(k, fields[0]);
    EXPECT_EQ(Bits(static_cast<double>(sample.x)), Bits(fields[1]));
    EXPECT_EQ(Bits(sample.f), Bits(fields[2]));
    for (std::size_t e = 0; e < columns.size(); ++e) {
      ASSERT_TRUE(columns[e].IsDouble());
      EXPECT_EQ(Bits(columns[e].ToDouble()), Bits(fields[3 + e])) << "error " << e;
    }
    if (c.barycentric && !sample.errors.form3.IsZero()) ++nonzeroForm3;
  }
  // The barycentric form rounds differently from the others: its column is not all zeros.
  if (c.barycentric) {
    EXPECT_GT(nonzeroForm3, 0);
  }
}

// With --totals each line is the one without it and then the forms' whole errors L − F*.
TEST_P(SamplerExperimentErrors, WithTotalsEachLineEndsWithTheFormsWholeErrors) {
  const ExperimentErrorsCase& c = GetParam();
  std::vector<std::string> args = Args("--errors");
  const Outcome plain = RunSampler(args);
  args.insert(args.begin() + 1, "--totals");
  const Outcome outcome = RunSampler(args);
  ASSERT_EQ(0, plain.status) << plain.err;
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> plainLines = Lines(plain.out);
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(plainLines.size(), lines.size());
  EXPECT_EQ(plainLines[0] + (c.barycentric ? ",total1,total2,total3" : ",total1,total2"), lines[0]);
  const LiteralErrors literal(c.nodes, c.n, c.m, c.arithmetic);
  for (int k = 0; k <= c.n * c.m; ++k) {
    const std::string& line = lines[static_cast<std::size_t>(k) + 1];
    SCOPED_TRACE(line);
    const std::string& start = plainLines[static_cast<std::size_t>(k) + 1];
    ASSERT_EQ(start + ',', line.substr(0, start.size() + 1));
    const core::SampleErrors errors = literal.At(k, c.barycentric).errors;
    std::vector<core::UnboundedDouble> totals = {errors.total1, errors.total2};
    if (c.barycentric) totals.push_back(errors.total3);
    const std::vector<double> fields = Fields(line.substr(start.size() + 1));
    ASSERT_EQ(totals.size(), fields.size());
    for (std::size_t e = 0; e < totals.size(); ++e) {
      ASSERT_TRUE(totals[e].IsDouble());
      EXPECT_EQ(Bits(totals[e].ToDouble()), Bits(fields[e])) << "total " << e + 1;
    }
  }
}

TEST_P(SamplerExperimentErrors, TheSweepHoldsTheLargestErrorsOfTheLiteralForms) {
  const ExperimentErrorsCase& c = GetParam();
  const Outcome outcome = RunSampler(Args("--sweep"));
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(static_cast<std::size_t>(c.n + 1), lines.size());
  EXPECT_EQ(
      c.barycentric ? "n,method,data,form1,form2,form3,forms" : "n,method,data,form1,form2,forms",
      lines[0]);
  for (int n = 1; n <= c.n; ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n)];
    SCOPED_TRACE(line);
    const LiteralErrors literal(c.nodes, n, c.m, c.arithmetic);
    std::vector<double> largest(c.barycentric ? 5 : 4, 0.0);
    double forms = 0.0;
    for (int k = 0; k <= n * c.m; ++k) {
      const LiteralSample sample = literal.At(k, c.barycentric);
      const std::vector<core::UnboundedDouble> columns = ErrorColumns(sample.errors, c.barycentric);
      for (std::size_t e = 0; e < columns.size(); ++e) {
        ASSERT_TRUE(columns[e].IsDouble());
        largest[e] = std::max(largest[e], std::fabs(columns[e].ToDouble()));
      }
      forms = std::max(forms, std::fabs(sample.forms));
    }
    const std::vector<double> fields = Fields(line);
    ASSERT_EQ(largest.size() + 2, fields.size());
    EXPECT_EQ(n, fields[0]);
    for (std::size_t e = 0; e < largest.size(); ++e)
      EXPECT_EQ(Bits(largest[e]), Bits(fields[1 + e])) << "column " << 1 + e;
    EXPECT_EQ(Bits(forms), Bits(fields.back()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Experiments, SamplerExperimentErrors,
    testing::Values(
        ExperimentErrorsCase{{"--nodes", "chebyshev"}, core::NodeFamily::Chebyshev, false, 5, 3},
        ExperimentErrorsCase{{"--nodes=chebyshev", "--barycentric", "--threads", "3"},
                             core::NodeFamily::Chebyshev,
                             true,
                             5,
                             3},
        ExperimentErrorsCase{
            {"--threads=1", "--nodes", "chebyshev"}, core::NodeFamily::Chebyshev, false, 25, 3},
        ExperimentErrorsCase{
            {"--barycentric", "--nodes=chebyshev"}, core::NodeFamily::Chebyshev, true, 25, 3},
        ExperimentErrorsCase{
            {"--nodes", "chebyshev", "--barycentric"}, core::NodeFamily::Chebyshev, true, 6, 4},
        ExperimentErrorsCase{
            {"--barycentric", "--threads=4"}, core::NodeFamily::Equidistant, true, 9, 3},
        ExperimentErrorsCase{{"--arithmetic=double"},
                             core::NodeFamily::Equidistant,
                             false,
                             9,
                             3,
                             core::Arithmetic::Double},
        ExperimentErrorsCase{{"--arithmetic", "double", "--nodes=chebyshev", "--barycentric"},
                             core::NodeFamily::Chebyshev,
                             true,
                             12,
                             2,
                             core::Arithmetic::Double},
        ExperimentErrorsCase{{"--arithmetic=single", "--barycentric"},
                             core::NodeFamily::Equidistant,
                             true,
                             9,
                             3,
                             core::Arithmetic::Single},
        ExperimentErrorsCase{{"--arithmetic", "single", "--nodes=chebyshev"},
                             core::NodeFamily::Chebyshev,
                             false,
                             12,
                             2,
                             core::Arithmetic::Single}));

// With the barycentric form, the other columns are those of the run without it, on both nodes,
// and the thread count changes nothing.
TEST(SamplerCommand, TheBarycentricColumnOnlyAddsToTheErrors) {
  for (const char* nodes : {"equidistant", "chebyshev"}) {
    for (const char* mode : {"--errors", "--sweep"}) {
      SCOPED_TRACE(std::string(mode) + " " + nodes);
      // The three runs use two threads, one thread and the default, so the comparisons cover the
      // thread count along with the extra column.
      const Outcome plain = RunSampler({mode, "--nodes", nodes, "--threads=2", "12", "5"});
      const Outcome withForm3 =
          RunSampler({mode, "--nodes", nodes, "--barycentric", "--threads=1", "12", "5"});
      const Outcome threaded = RunSampler({mode, "--nodes", nodes, "--barycentric", "12", "5"});
      ASSERT_EQ(0, plain.status) << plain.err;
      ASSERT_EQ(0, withForm3.status) << withForm3.err;
      EXPECT_EQ(withForm3.out, threaded.out);
      const std::vector<std::string> a = Lines(plain.out);
      const std::vector<std::string> b = Lines(withForm3.out);
      ASSERT_EQ(a.size(), b.size());
      // Counted from 0 in the headers with the barycentric form:
      // "k,x,F,method,data,form1,form2,form3" has form3 at 7, and
      // "n,method,data,form1,form2,form3,forms" has it at 5.
      const std::size_t form3 = std::string(mode) == "--errors" ? 7 : 5;  // the field's index
      for (std::size_t i = 0; i < a.size(); ++i) {
        std::vector<std::string> fields;
        std::istringstream in(b[i]);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        ASSERT_GT(fields.size(), form3) << b[i];
        // With this field taken out and the others joined again, each line, the header among them,
        // must be the text of the plain run.
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(form3));
        std::string without;
        // An empty text marks the first field, which gets no comma before it. This holds because a
        // line's first field, a number or the header's name, is not empty.
        for (const std::string& field : fields) without += (without.empty() ? "" : ",") + field;
        EXPECT_EQ(a[i], without);
      }
    }
  }
}

// A set of forms given with --forms: the curves each sample prints, in order, and the form
// columns of the errors' header.
struct FormsCase {
  const char* list;
  std::vector<int> curves;  // after F's curve 1
  const char* errorsHeader;
};

void PrintTo(const FormsCase& c, std::ostream* os) { *os << "--forms " << c.list; }

class SamplerForms : public testing::TestWithParam<FormsCase> {};

// Only the curves of the forms asked for, under their numbers and with the bits they have
// beside every other form (those of --barycentric), in the points and in the errors.
TEST_P(SamplerForms, PrintsTheFormsAskedForInTheirOrder) {
  const FormsCase& c = GetParam();
  for (const char* arithmetic : {"extended", "double"}) {
    SCOPED_TRACE(arithmetic);
    const Outcome all = RunSampler({"--barycentric", "--arithmetic", arithmetic, "9", "4"});
    const Outcome some = RunSampler({"--forms", c.list, "--arithmetic", arithmetic, "9", "4"});
    ASSERT_EQ(0, all.status) << all.err;
    ASSERT_EQ(0, some.status) << some.err;
    std::string expected;
    for (const std::string& line : Lines(all.out)) {
      int curve = 1;
      std::sscanf(line.c_str(), "%*d,%d", &curve);
      if (curve == 1 || std::count(c.curves.begin(), c.curves.end(), curve) > 0)
        expected += line + "\n";
    }
    EXPECT_EQ(expected, some.out);
  }
  const Outcome errors = RunSampler({"--errors", "--forms", c.list, "4", "3"});
  ASSERT_EQ(0, errors.status) << errors.err;
  EXPECT_EQ(c.errorsHeader, Lines(errors.out).at(0));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SamplerForms,
    testing::Values(FormsCase{"1,2", {2, 3}, "k,x,F,method,data,form1,form2"},
                    FormsCase{"2,1", {2, 3}, "k,x,F,method,data,form1,form2"},
                    FormsCase{"1,2,b", {2, 3, 4}, "k,x,F,method,data,form1,form2,form3"},
                    FormsCase{"b,2,1", {2, 3, 4}, "k,x,F,method,data,form1,form2,form3"},
                    FormsCase{"b", {4}, "k,x,F,method,data,form3"},
                    FormsCase{"1", {2}, "k,x,F,method,data,form1"},
                    FormsCase{"2", {3}, "k,x,F,method,data,form2"},
                    FormsCase{"b,1", {2, 4}, "k,x,F,method,data,form1,form3"}),
    [](const testing::TestParamInfo<FormsCase>& test) {
      std::string name;
      for (const char* p = test.param.list; *p != 0; ++p) {
        if (*p != ',') name += *p == 'b' ? 'B' : *p;
      }
      return "Forms" + name;
    });

// Without forms 1 and 2, which fault in double arithmetic from N = 653 on, the barycentric form
// is computed up to N = 1000.
TEST(SamplerCommand, TheBarycentricFormAloneGoesUpToTheLastDegreeInDouble) {
  const Outcome outcome = RunSampler({"--arithmetic", "double", "--forms", "b", "1000", "10"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ(1u + 2u * 10001u, Lines(outcome.out).size());
  const Outcome faulting = RunSampler({"--arithmetic", "double", "--forms", "1,b", "1000", "10"});
  EXPECT_EQ(1, faulting.status);
}

// The function as a setting: the exercise's F by its preset's name or typed in is the default to
// the byte, in every mode and format.
struct FunctionCase {
  std::string arithmetic;
  std::string mode;  // empty for the points
};

void PrintTo(const FunctionCase& c, std::ostream* out) {
  *out << c.arithmetic << " " << (c.mode.empty() ? "points" : c.mode);
}

class SamplerFunction : public testing::TestWithParam<FunctionCase> {};

TEST_P(SamplerFunction, TheExercisesFormulaPrintsWhatTheDefaultPrints) {
  const FunctionCase& c = GetParam();
  std::vector<std::string> args = {"--arithmetic=" + c.arithmetic, "12", "3"};
  if (!c.mode.empty()) args.insert(args.begin(), c.mode);
  const Outcome plain = RunSampler(args);
  ASSERT_EQ(0, plain.status) << plain.err;
  for (const char* function : {"exercise", "sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))"}) {
    SCOPED_TRACE(function);
    std::vector<std::string> chosen = args;
    chosen.insert(chosen.begin(), {"--function", function});
    const Outcome outcome = RunSampler(chosen);
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ(plain.out, outcome.out);
    EXPECT_EQ(plain.err, outcome.err);
  }
}

std::vector<FunctionCase> FunctionCases() {
  std::vector<FunctionCase> cases;
  for (const char* arithmetic : {"extended", "double", "single"}) {
    for (const char* mode : {"", "--literal", "--errors", "--sweep"})
      cases.push_back({arithmetic, mode});
  }
  return cases;
}

std::string FunctionCaseName(const testing::TestParamInfo<FunctionCase>& testCase) {
  const FunctionCase& c = testCase.param;
  return c.arithmetic + "_" + (c.mode.empty() ? std::string("points") : c.mode.substr(2));
}

INSTANTIATE_TEST_SUITE_P(ModesAndFormats, SamplerFunction, testing::ValuesIn(FunctionCases()),
                         FunctionCaseName);

// Runge's function, fast and literal, bit for bit in every format on both node families.
TEST(SamplerFunctionRunge, TheFastPointsAreTheLiteralOnes) {
  for (const char* arithmetic : {"extended", "double", "single"}) {
    for (const char* nodes : {"equidistant", "chebyshev"}) {
      SCOPED_TRACE(std::string(arithmetic) + " " + nodes);
      const std::vector<std::string> args = {"--function",    "runge",   "--arithmetic",
                                             arithmetic,      "--nodes", nodes,
                                             "--forms=1,2,b", "20",      "5"};
      const Outcome fast = RunSampler(args);
      std::vector<std::string> literal = args;
      literal.insert(literal.begin(), "--literal");
      const Outcome slow = RunSampler(literal);
      EXPECT_EQ(0, fast.status) << fast.err;
      EXPECT_EQ(1u + 4u * 101u, Lines(fast.out).size());
      EXPECT_EQ(fast.out, slow.out);
      EXPECT_EQ(fast.err, slow.err);
      // Runge's function on its own [-1, 1]: F(-1) = 1/26, in single too to 7 digits.
      EXPECT_EQ(0u, Lines(fast.out).at(1).find("0,1,-1,0.0384615")) << Lines(fast.out).at(1);
    }
  }
}

// A formula that faults stops the run where the literal algorithm faults, with its message and
// status: log 0 at the first node, 1/(x - 1) at the node x = 1.
TEST(SamplerFunctionFault, StopsAsTheLiteralAlgorithmDoes) {
  struct Case {
    const char* function;
    std::size_t lines;  // printed before the message, the header included
  };
  for (const Case& c : {Case{"log(x)", 1}, Case{"1/(x-1)", 2}}) {
    for (const char* arithmetic : {"extended", "double", "single"}) {
      SCOPED_TRACE(std::string(c.function) + " " + arithmetic);
      const std::vector<std::string> args = {"--function", c.function, "--arithmetic",
                                             arithmetic,   "4",        "2"};
      const Outcome fast = RunSampler(args);
      EXPECT_EQ(1, fast.status);
      EXPECT_EQ("lagrange-sample: Floating point division by zero.\n", fast.err);
      EXPECT_EQ(c.lines, Lines(fast.out).size());
      std::vector<std::string> literal = args;
      literal.insert(literal.begin(), "--literal");
      const Outcome slow = RunSampler(literal);
      EXPECT_EQ(fast.status, slow.status);
      EXPECT_EQ(fast.out, slow.out);
      EXPECT_EQ(fast.err, slow.err);
      std::vector<std::string> errors = args;
      errors.insert(errors.begin(), "--errors");
      const Outcome split = RunSampler(errors);
      EXPECT_EQ(1, split.status);
      EXPECT_EQ(fast.err, split.err);
    }
  }
}

// F*(x) − P*(x) for Runge's function on the true nodes i/5 of N = 10, in Arb at 256 bits.
double RungeMethodError(double x) {
  const slong prec = 256;
  const auto runge = [prec](arb_t result, const arb_t t) {
    arb_mul(result, t, t, prec);
    arb_mul_si(result, result, 25, prec);
    arb_add_si(result, result, 1, prec);
    arb_inv(result, result, prec);
  };
  core::Arb xb, f, p, term, ti, tj, factor;
  arb_set_d(xb.value, x);
  runge(f.value, xb.value);
  arb_zero(p.value);
  for (int i = 0; i <= 10; ++i) {
    arb_set_si(ti.value, i);
    arb_div_si(ti.value, ti.value, 5, prec);
    runge(term.value, ti.value);
    for (int j = 0; j <= 10; ++j) {
      if (j == i) continue;
      arb_set_si(tj.value, j);
      arb_div_si(tj.value, tj.value, 5, prec);
      arb_sub(factor.value, xb.value, tj.value, prec);
      arb_mul(term.value, term.value, factor.value, prec);
      arb_sub(factor.value, ti.value, tj.value, prec);
      arb_div(term.value, term.value, factor.value, prec);
    }
    arb_add(p.value, p.value, term.value, prec);
  }
  arb_sub(f.value, f.value, p.value, prec);
  return arf_get_d(arb_midref(f.value), ARF_RND_NEAR);
}

// The errors of Runge's function: the method error is 0 at the true nodes the samples hit
// exactly (0, 1 and 2) and elsewhere what Arb computes on its own at the printed abscissa.
TEST(SamplerFunctionRunge, TheMethodErrorIsRungesOwn) {
  const Outcome outcome =
      RunSampler({"--errors", "--function=runge", "--interval", "0", "2", "10", "5"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(1u + 51u, lines.size());
  EXPECT_EQ("k,x,F,method,data,form1,form2", lines[0]);
  double largest = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    long long k = 0;
    double x = 0, f = 0, method = 0;
    ASSERT_EQ(4, std::sscanf(lines[i].c_str(), "%lld,%lf,%lf,%lf", &k, &x, &f, &method))
        << lines[i];
    SCOPED_TRACE(lines[i]);
    if (k == 0 || k == 25 || k == 50) {
      EXPECT_EQ(0.0, method);
    } else {
      const double expected = RungeMethodError(x);
      // The printed x is the sample's to 1 ulp of a double, which moves F* − P* by up to about
      // 1e-16 times its slope.
      EXPECT_NEAR(expected, method, 1e-12 * std::fabs(expected) + 1e-13);
    }
    EXPECT_NEAR(1 / (1 + 25 * x * x), f, 1e-15);
    largest = std::max(largest, std::fabs(method));
  }
  // Runge's phenomenon: near the ends the method error of N = 10 is large.
  EXPECT_GT(largest, 0.01);
}

}  // namespace
