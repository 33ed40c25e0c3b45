// The pieces of lagrange-sample's command line: the values of its options, each read from its
// text or refused with a UsageError that says what is wrong.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Experiment.h"
#include "core/Formula.h"
#include "core/NodeFamilies.h"
#include "rtl/Exceptions.h"

namespace tools {

// A wrong command line; the message says what is wrong.
class UsageError final : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// "--threads T": 1 to 1024.
unsigned ParseThreadCount(std::string_view text);
core::NodeFamily ParseNodeFamily(std::string_view text);
core::Arithmetic ParseArithmetic(std::string_view text);
// A comma-separated, non-empty set of the forms' keys, each at most once.
core::FormSet ParseForms(std::string_view text);
// "--function TEXT": a preset's name or a formula in x; null for the exercise's built-in F.
std::shared_ptr<const core::Formula> ParseFunction(std::string_view text);
// "--interval A B" for the arithmetic the build computes in.
core::Interval ParseInterval(std::string_view a, std::string_view b, core::Arithmetic arithmetic);
// The interval a preset given by name with --function is usually interpolated on; the default
// [0, 2] for a formula.
core::Interval IntervalOfFunction(std::string_view text, core::Arithmetic arithmetic);

// Quoted as the messages of the numbers quote their text.
std::string Quoted(std::string_view text);

// The words of a descriptor table, "equidistant, chebyshev".
template <class Table>
std::string WordsOf(const Table& table) {
  std::string words;
  for (const auto& entry : table) words += (words.empty() ? "" : ", ") + std::string(entry.word);
  return words;
}

// The value of an option given as "--name value" or "--name=value"; advances i past a separate
// value. Throws UsageError when it is missing.
std::string_view OptionValue(std::string_view name, int argc, char** argv, int& i);

// Whether arg is the option name, alone or as "name=value".
bool IsOption(std::string_view arg, std::string_view name);

}  // namespace tools
