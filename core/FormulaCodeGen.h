// What the generators of a formula's machine code (core/FormulaCode.h) share: the buffer each
// writes its code and constants into, and the walk over the formula's postfix list that keeps
// x and constants pending until an operation uses them, so that they are read as its operand
// instead of taking a register first.
#pragma once

#include <xbyak/xbyak.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Formula.h"
#include "core/FormulaCode.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN
namespace detail {

// Thrown by a generator for a formula it makes no code for.
struct NoFormulaCode {};

// A buffer of code that is never writable and executable at once: written first, then made
// read-only and executable by Seal.
class FormulaCodeBuffer : public Xbyak::CodeGenerator {
public:
  explicit FormulaCodeBuffer(std::size_t size)
      : Xbyak::CodeGenerator(size, Xbyak::DontSetProtectRWE) {}
  void Seal() {
    ready();  // every label bound
    setProtectModeRE();
  }
};

// Room for the code of both entries and the constants of the formula.
std::size_t FormulaCodeSize(const Formula& formula);

// An operand on the generator's stack: x, a constant, or a value in a register (the x87's stack
// position is implied by the order; an SSE register is named).
struct PendingOperand {
  enum class Kind : std::uint8_t { kX, kConstant, kRegister };
  Kind kind;
  std::int64_t index;  // the constant, or the SSE register
};

// Whether code is made for every step of the formula: + − * /, unary minus, sqrt and integer
// powers of x and of the constants, all finite in T.
template <class T>
bool HasCodedSteps(const Formula& formula);

std::unique_ptr<FormulaCodeBuffer> MakeX87Code(const Formula& formula,
                                               FormulaEntries<Extended>& entries);
template <class T>
std::unique_ptr<FormulaCodeBuffer> MakeSseCode(const Formula& formula, FormulaEntries<T>& entries);

}  // namespace detail
LAB_VARIANT_END
}  // namespace core
