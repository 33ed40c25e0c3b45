// lagrange-sample: the headless twin of the build command. It samples F and the interpolants
// for N and m exactly as a build does and prints every point as a CSV line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Arithmetics.h"
#include "core/Build.h"
#include "core/Experiment.h"
#include "core/NodeFamilies.h"
#include "core/Sampling.h"
#include "rtl/ErrorReport.h"
#include "rtl/Exceptions.h"
#include "rtl/MallocArenas.h"
#include "rtl/PrintableLine.h"
#include "rtl/StrToInt.h"
#include "tools/CsvPointWriter.h"
#include "tools/ErrorSampler.h"
#include "tools/ProgressLine.h"
#include "tools/SampleOptions.h"

namespace {

using tools::IsOption;
using tools::OptionValue;
using tools::Quoted;
using tools::UsageError;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
// Room for any message of the program's own; a longer one quotes a long argument.
constexpr std::size_t kMaxMessageColumns = 160;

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

constexpr char kHelp[] =
    "Samples the test function F(x) = x*sqrt(x)/((1+x*x)*sqrt(1+10*x*x)) on [0, 2] and its\n"
    "Lagrange interpolant of degree N on N+1 equidistant nodes in two computational forms,\n"
    "in x87 80-bit extended precision, at the N*m+1 points of a build, exactly as the\n"
    "window of Lagrange Lab does.\n"
    "\n"
    "  N             degree of the polynomial, 1 to 1000\n"
    "  m             points per grid interval, for instance 10\n"
    "  --threads T   compute on T threads (default: as many as the work pays for,\n"
    "                every core for a large build)\n"
    "  --literal     compute with the straightforward algorithm instead, one evaluator call\n"
    "                per point on one thread: the same output, much slower\n"
    "  --errors      print instead, per sample, the errors against exact values (below)\n"
    "  --totals      with --errors, print each form's whole error too (below)\n"
    "  --sweep       print instead, per degree 1 to N, the largest of those errors (below)\n"
    "  --lebesgue    print instead, per sample, the Lebesgue function of the nodes (below)\n"
    "  --nodes K     interpolate on the nodes K: equidistant (the default), X[i] = i*(2/N),\n"
    "                or chebyshev, X[j] = 1 - cos(j*pi/N) rounded once; the points stay\n"
    "                those of the equidistant grid\n"
    "  --barycentric compute the barycentric form too, as curve 4: --forms 1,2,b\n"
    "  --forms LIST  compute the forms of LIST, a comma-separated set of 1 (the first\n"
    "                form), 2 (the second) and b (the barycentric one), in any order;\n"
    "                they are computed and printed in the order 1, 2, b (default: 1,2)\n"
    "  --arithmetic A  compute in A, one of{arithmetics}\n"
    "  --function F  interpolate F instead: a formula in x, as sqrt(x)*x or 1/(1+25*x^2),\n"
    "                or one of exercise (the default, the F above), runge 1/(1+25*x^2),\n"
    "                abs abs(x), exp exp(x) and sin sin(pi*x); runge and abs on [-1, 1]\n"
    "                unless --interval says otherwise\n"
    "  --interval A B  interpolate on [A, B] instead of [0, 2]: A < B, finite decimals,\n"
    "                each rounded once to the arithmetic's format; the nodes and points\n"
    "                are those above with 0 and 2 replaced by A and B\n"
    "  --help        show this text\n"
    "\n"
    "N, m and T are read like the window's fields: decimal, or hexadecimal with $, x or 0x.\n"
    "Output: the CSV header k,curve,x,y and one line per point; k is the sample index,\n"
    "curve 1 is F, 2 the first form, 3 the second, 4 the barycentric one (with\n"
    "--barycentric); x and y have 17 significant digits,\n"
    "which read back to the same doubles. With --forms, only the curves of the forms\n"
    "computed, each with its number.\n"
    "\n"
    "--errors and --sweep compute on the nodes of --nodes, and with --barycentric report the\n"
    "error of the barycentric form too, as a column form3 after form2; with --forms, the\n"
    "columns of the forms computed only (forms only with both 1 and 2).\n"
    "\n"
    "With --errors: the header k,x,F,method,data,form1,form2 and one line per sample, with\n"
    "P the exact interpolating polynomial of the program's nodes and node values, P* that of\n"
    "the true nodes (2i/N, or 1 - cos(i*pi/N); on --interval A B the same moved onto\n"
    "[A, B], A and B exact as typed) and true values, F* the true F:\n"
    "method = F*(x) - P*(x), data = P(x) - P*(x), form1 = L1(x) - P(x), form2 = L2(x) - P(x)\n"
    "(and form3 = L3(x) - P(x)), each computed exactly and rounded once, so that\n"
    "L1(x) - F*(x) = form1 + data - method. With --totals the columns total1,total2\n"
    "(and total3) follow: total1 = L1(x) - F*(x), computed exactly on its own and rounded once.\n"
    "\n"
    "With --sweep: the header n,method,data,form1,form2,forms (form3 before forms with\n"
    "--barycentric) and one line for every degree n = 1 to N: the largest absolute values of\n"
    "those errors and of L1(x) - L2(x) (exact, rounded once) over the n*m+1 samples of a build\n"
    "with degree n, the same m and the same nodes.\n"
    "\n"
    "With --lebesgue: the header k,x,lambda and per sample lambda = the sum of |l_j(x)|, l_j\n"
    "the Lagrange basis polynomials of the nodes of --nodes in --arithmetic, exact, rounded\n"
    "once; last # Lambda = <the largest lambda> at x = <the first x where it is reached>.\n"
    "\n"
    "Exit status: 0 on success, 1 when the computation or the output fails (the message is\n"
    "on stderr), 2 for a wrong command line.\n";

struct CommandLine {
  unsigned threads = 0;  // 0 for as many as the work pays for
  bool literal = false;
  bool errors = false;
  bool sweep = false;
  bool totals = false;  // with errors
  bool lebesgue = false;
  core::Experiment experiment;
  std::string function;                                     // as given with --function
  std::optional<std::pair<std::string, std::string>> ends;  // given with --interval
  bool barycentric = false;
  std::optional<core::FormSet> forms;  // given with --forms
  std::string n;
  std::string m;
  bool help = false;
};

// The help's list of the arithmetics, one a line under the option.
std::string ArithmeticList() {
  std::string list;
  for (const core::ArithmeticDescriptor& arithmetic : core::kArithmetics) {
    std::string word = arithmetic.word;
    word.resize(10, ' ');
    list += "\n                    " + word + arithmetic.summary;
    if (arithmetic.id == core::Experiment{}.arithmetic) list += " (the default)";
  }
  return list;
}

// kHelp with the list of the arithmetics put in.
std::string HelpText() {
  std::string text = kHelp;
  const std::string_view placeholder = "{arithmetics}";
  text.replace(text.find(placeholder), placeholder.size(), ArithmeticList());
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether a word that begins with a single "-" is a negative number as N and m are read: a
// decimal digit follows the sign, or a hexadecimal prefix ("$", "x", "X") and a digit. What it
// reads as, if anything, their parser tells.
bool IsNegativeNumber(std::string_view arg) {
  const std::string_view rest = arg.substr(1);
  if (!rest.empty() && IsDigit(rest[0])) return true;
  return rest.size() >= 2 && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') &&
         IsHexDigit(rest[1]);
}

// Words that begin with "-" are options, except a lone "-" and negative numbers, which read as
// N or m; "--" ends the options.
// Throws UsageError.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  std::vector<std::string> values;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || !arg.starts_with("-") || arg == "-" ||
        (!arg.starts_with("--") && IsNegativeNumber(arg))) {
      values.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--literal") {
      line.literal = true;
    } else if (arg == "--errors") {
      line.errors = true;
    } else if (arg == "--sweep") {
      line.sweep = true;
    } else if (arg == "--lebesgue") {
      line.lebesgue = true;
    } else if (arg == "--totals") {
      line.totals = true;
    } else if (arg == "--barycentric") {
      line.barycentric = true;
    } else if (IsOption(arg, "--threads")) {
      // Given again, the last count holds, as it always has.
      line.threads = tools::ParseThreadCount(OptionValue("--threads", argc, argv, i));
    } else if (IsOption(arg, "--forms")) {
      line.forms = tools::ParseForms(OptionValue("--forms", argc, argv, i));
    } else if (IsOption(arg, "--nodes")) {
      line.experiment.nodes = tools::ParseNodeFamily(OptionValue("--nodes", argc, argv, i));
    } else if (IsOption(arg, "--arithmetic")) {
      line.experiment.arithmetic =
          tools::ParseArithmetic(OptionValue("--arithmetic", argc, argv, i));
    } else if (IsOption(arg, "--function")) {
      line.function = OptionValue("--function", argc, argv, i);
      line.experiment.function = tools::ParseFunction(line.function);
    } else if (arg == "--interval") {
      // Two values, either of which may be negative.
      if (i + 2 >= argc) throw UsageError("--interval needs two values, a and b");
      line.ends.emplace(argv[i + 1], argv[i + 2]);
      i += 2;
    } else {
      throw UsageError(Quoted(arg) + " is not an option");
    }
  }
  if (line.help) return line;
  // Read for the arithmetic finally given, which may come after it.
  line.experiment.interval =
      line.ends
          ? tools::ParseInterval(line.ends->first, line.ends->second, line.experiment.arithmetic)
          : tools::IntervalOfFunction(line.function, line.experiment.arithmetic);
  if (line.barycentric && line.forms && *line.forms != core::FormSet::All()) {
    throw UsageError("--barycentric means --forms 1,2,b and cannot be combined with other forms");
  }
  if (line.forms) line.experiment.forms = *line.forms;
  if (line.barycentric) line.experiment.forms = core::FormSet::All();
  // The first of the options --literal excludes, in the order of the usage lines.
  const char* excluded = line.errors     ? "--errors"
                         : line.sweep    ? "--sweep"
                         : line.lebesgue ? "--lebesgue"
                                         : nullptr;
  if (excluded == nullptr && line.threads > 0) excluded = "--threads";
  if (line.literal && excluded != nullptr) {
    throw UsageError(std::string("--literal cannot be combined with ") + excluded);
  }
  if (line.errors && line.sweep) throw UsageError("--errors cannot be combined with --sweep");
  if (line.lebesgue && (line.errors || line.sweep)) {
    throw UsageError(std::string("--lebesgue cannot be combined with ") +
                     (line.errors ? "--errors" : "--sweep"));
  }
  if (line.totals && !line.errors) throw UsageError("--totals goes with --errors only");
  if (values.empty()) throw UsageError("missing N and m");
  if (values.size() == 1) throw UsageError("missing m");
  if (values.size() > 2) {
    throw UsageError("unexpected argument " + Quoted(values[2]) + " after N and m");
  }
  line.n = values[0];
  line.m = values[1];
  return line;
}

// Counts the points on their way to the writer, for the progress line.
class ProgressReceiver final : public core::TSampleReceiver {
public:
  ProgressReceiver(core::TSampleReceiver& next, tools::ProgressLine& progress)
      : next_(next), progress_(progress) {}

  void ReceivePoint(int Curve, double X, double Y) override {
    next_.ReceivePoint(Curve, X, Y);
    progress_.Update(++points_);
  }

private:
  core::TSampleReceiver& next_;
  tools::ProgressLine& progress_;
  std::int64_t points_ = 0;
};

void Sample(const CommandLine& line) {
  // Exactly the window's build, errors and their order included.
  const core::Build build = core::PrepareBuild(line.n, line.m, line.experiment);
  if (line.errors) {
    tools::WriteSampleErrors(build, line.threads, stdout, line.totals);
    return;
  }
  if (line.sweep) {
    tools::WriteErrorMaxima(build, line.threads, stdout);
    return;
  }
  if (line.lebesgue) {
    tools::WriteLebesgueFunction(build, line.threads, stdout);
    return;
  }

  tools::CsvPointWriter writer(stdout, build.Curves());
  tools::ProgressLine progress(stderr, build.Points());
  ProgressReceiver receiver(writer, progress);
  try {
    if (line.literal) {
      core::SampleExperimentLiterally(build.degree, build.pointsPerInterval, build.step, receiver,
                                      build.experiment);
    } else {
      core::SamplingOptions options;
      options.threads = line.threads;
      core::SampleCurves(build, receiver, options);
    }
  } catch (...) {
    // The points handed over before the error are part of the result.
    try {
      writer.Flush();
    } catch (const rtl::Exception&) {
      // The sampling's own error is the one to report.
    }
    throw;
  }
  writer.Flush();
}

// Throws rtl::Exception when the text cannot be written, a full disk for instance.
void PrintHelp() {
  if (std::fputs(kUsage, stdout) < 0 || std::fputs(HelpText().c_str(), stdout) < 0 ||
      std::fflush(stdout) != 0) {
    throw tools::OutputError();
  }
}

// One line, whatever the message quotes: control characters are shown as escapes, and a long
// text is shortened in the middle.
void ReportError(std::string_view message) {
  const std::string shown = rtl::PrintableLine(rtl::DisplayText(message), kMaxMessageColumns);
  std::fprintf(stderr, "lagrange-sample: %s\n", shown.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  rtl::LimitMallocArenas();
  try {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.help) {
      PrintHelp();
    } else {
      Sample(line);
    }
  } catch (const UsageError& error) {
    ReportError(error.Message());
    std::fputs(kUsage, stderr);
    return kExitUsage;
  } catch (const std::exception& error) {
    const rtl::Exception* reported = rtl::ProgramErrorOf(error);
    if (reported == nullptr) throw;  // any other exception ends the program as before
    std::fflush(stdout);
    ReportError(reported->Message());
    return kExitError;
  }
  return EXIT_SUCCESS;
}
