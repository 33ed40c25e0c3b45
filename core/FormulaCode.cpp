#include "core/FormulaCode.h"

#include <cmath>
#include <exception>
#include <new>
#include <type_traits>

#include "core/FormulaCodeGen.h"
#include "core/FormulaSteps.h"

namespace core {
LAB_VARIANT_BEGIN

class FormulaCode::Memory {
public:
  std::vector<std::unique_ptr<detail::FormulaCodeBuffer>> buffers;
};

FormulaCode::FormulaCode() : memory_(std::make_unique<Memory>()) {}
FormulaCode::~FormulaCode() = default;

namespace detail {

std::size_t FormulaCodeSize(const Formula& formula) {
  // A step takes at most a few instructions of up to 10 bytes, an integer power up to 16
  // products and a loop, and every step is written twice; a constant takes 16 bytes.
  constexpr std::size_t kStepBytes = 256;
  return 4096 + formula.Nodes().size() * kStepBytes + formula.Constants().size() * 16;
}

template <class T>
bool HasCodedSteps(const Formula& formula) {
  for (const FormulaNode& node : formula.Nodes()) {
    switch (node.op) {
      case FormulaOp::kConstant:
        if (IsInfinityOf(formula.Rounded<T>()[static_cast<std::size_t>(node.argument)]))
          return false;
        break;
      case FormulaOp::kX:
      case FormulaOp::kNeg:
      case FormulaOp::kAdd:
      case FormulaOp::kSub:
      case FormulaOp::kMul:
      case FormulaOp::kDiv:
      case FormulaOp::kIntPow:
      case FormulaOp::kSqrt:
        break;
      default:
        return false;
    }
  }
  return true;
}
template bool HasCodedSteps<Extended>(const Formula&);
template bool HasCodedSteps<double>(const Formula&);
template bool HasCodedSteps<float>(const Formula&);

}  // namespace detail

namespace {

// The code of one format into entries, kept in memory; nothing when it cannot be made.
template <class T, class Make>
void Add(const Formula& formula, FormulaEntries<T>& entries, FormulaCode::Memory& memory,
         Make make) {
  if (!detail::HasCodedSteps<T>(formula)) return;
  try {
    FormulaEntries<T> made;
    std::unique_ptr<detail::FormulaCodeBuffer> buffer = make(formula, made);
    memory.buffers.push_back(std::move(buffer));
    entries = made;
  } catch (const detail::NoFormulaCode&) {
    // more values at once than registers: interpreted
  } catch (const std::exception&) {
    // no memory, or none that can be made executable: interpreted
  }
}

}  // namespace

std::shared_ptr<const FormulaCode> FormulaCode::Make(const Formula& formula) noexcept {
  try {
    auto code = std::make_shared<FormulaCode>();
#if !LAB_SOFT_EXTENDED
    Add(formula, code->extended_, *code->memory_, detail::MakeX87Code);
#endif
    Add(formula, code->double_, *code->memory_, detail::MakeSseCode<double>);
    Add(formula, code->single_, *code->memory_, detail::MakeSseCode<float>);
    if (code->memory_->buffers.empty()) return nullptr;
    return code;
  } catch (const std::exception&) {
    return nullptr;
  }
}

LAB_VARIANT_END
}  // namespace core
