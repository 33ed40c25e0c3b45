#include "tools/SampleOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Arithmetics.h"
#include "core/FunctionPresets.h"
#include "rtl/StrToInt.h"

namespace tools {
namespace {
constexpr unsigned kMaxThreads = 1024;
}  // namespace

// T is read as N and m are, then checked against the range.
unsigned ParseThreadCount(std::string_view text) {
  std::int32_t count = 0;
  try {
    count = rtl::StrToInt(text);
  } catch (const rtl::EConvertError& error) {
    throw UsageError("--threads: " + error.Message());
  }
  if (count < 1 || static_cast<unsigned>(count) > kMaxThreads) {
    throw UsageError("T = " + std::to_string(count) + " is out of range: T must be between 1 and " +
                     std::to_string(kMaxThreads));
  }
  return static_cast<unsigned>(count);
}

// Quoted as the messages of the numbers quote their text.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

core::NodeFamily ParseNodeFamily(std::string_view text) {
  if (const core::NodeFamilyDescriptor* family = core::NodeFamilyOfWord(text)) return family->id;
  throw UsageError("--nodes: " + Quoted(text) + " is not one of " + WordsOf(core::kNodeFamilies));
}

core::Arithmetic ParseArithmetic(std::string_view text) {
  if (const core::ArithmeticDescriptor* arithmetic = core::ArithmeticOfWord(text))
    return arithmetic->id;
  throw UsageError("--arithmetic: " + Quoted(text) + " is not one of " +
                   WordsOf(core::kArithmetics));
}

// A comma-separated, non-empty set of the forms' keys, each at most once.
core::FormSet ParseForms(std::string_view text) {
  core::FormSet forms;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item.empty()) throw UsageError("--forms: " + Quoted(text) + " has an empty item");
    const core::FormDescriptor* found = nullptr;
    for (const core::FormDescriptor& form : core::kForms) {
      if (item.size() == 1 && item[0] == form.key) found = &form;
    }
    if (found == nullptr) {
      throw UsageError("--forms: " + Quoted(item) + " is not one of 1, 2, b");
    }
    if (forms.Has(found->id)) throw UsageError("--forms: " + Quoted(item) + " is given twice");
    forms = forms.With(found->id);
    if (comma == std::string_view::npos) return forms;
    start = comma + 1;
  }
}

// The value of an option given as "--name value" or "--name=value"; advances i past a separate
// value. Throws UsageError when it is missing.
std::string_view OptionValue(std::string_view name, int argc, char** argv, int& i) {
  const std::string_view arg = argv[i];
  if (arg == name) {
    if (++i == argc) throw UsageError(std::string(name) + " needs a value");
    return argv[i];
  }
  return arg.substr(name.size() + 1);
}

// Whether arg is the option name, alone or as "name=value".
bool IsOption(std::string_view arg, std::string_view name) {
  return arg == name ||
         (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

std::shared_ptr<const core::Formula> ParseFunction(std::string_view text) {
  std::string_view formula = text;
  if (const core::FunctionPreset* preset = core::FunctionPresetNamed(text)) {
    if (preset->formula.empty()) return nullptr;
    formula = preset->formula;
  }
  try {
    return std::make_shared<const core::Formula>(core::Formula::Parse(formula));
  } catch (const core::EFormulaError& error) {
    std::string message = "--function: ";
    message += core::EnglishFormulaMessage(error);
    throw UsageError(message);
  }
}

core::Interval ParseInterval(std::string_view a, std::string_view b, core::Arithmetic arithmetic) {
  try {
    return core::Interval::Parse(a, b, arithmetic);
  } catch (const core::EIntervalError& error) {
    throw UsageError("--interval: " + core::EnglishIntervalMessage(error));
  }
}

core::Interval IntervalOfFunction(std::string_view text, core::Arithmetic arithmetic) {
  const core::FunctionPreset* preset = core::FunctionPresetNamed(text);
  if (preset == nullptr) return {};
  // The presets' ends are small integers, written as such.
  const auto written = [](double end) { return std::to_string(static_cast<long long>(end)); };
  return ParseInterval(written(preset->left), written(preset->right), arithmetic);
}

}  // namespace tools
