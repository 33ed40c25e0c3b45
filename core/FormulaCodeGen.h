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

// void over(const T* x, T* y, int64 count), x in rdi, y in rsi, count in rdx: rcx the table,
// then for each element load (of [rdi]), the body and store (into [rsi]).
template <class Load, class Body, class Store>
void EmitOverLoop(FormulaCodeBuffer& code, const Xbyak::Label& table, int elementBytes, Load load,
                  Body body, Store store) {
  Xbyak::Label loop;
  Xbyak::Label done;
  code.lea(code.rcx, code.ptr[code.rip + table]);
  code.test(code.rdx, code.rdx);
  code.jle(done, Xbyak::CodeGenerator::T_NEAR);
  code.L(loop);
  load();
  body();
  store();
  code.add(code.rdi, elementBytes);
  code.add(code.rsi, elementBytes);
  code.dec(code.rdx);
  code.jnz(loop, Xbyak::CodeGenerator::T_NEAR);
  code.L(done);
  code.ret();
}

// The code a Generator writes (EmitAt, EmitOver, EmitTable), sealed, and its entries.
template <class Generator, class T>
std::unique_ptr<FormulaCodeBuffer> MakeCodeWith(const Formula& formula,
                                                FormulaEntries<T>& entries) {
  auto code = std::make_unique<FormulaCodeBuffer>(FormulaCodeSize(formula));
  Generator generator(formula, *code);
  const auto* at = code->getCurr();
  generator.EmitAt();
  code->align(16);
  const auto* over = code->getCurr();
  generator.EmitOver();
  generator.EmitTable();
  code->Seal();
  entries.at = reinterpret_cast<typename FormulaEntries<T>::At>(const_cast<std::uint8_t*>(at));
  entries.over =
      reinterpret_cast<typename FormulaEntries<T>::Over>(const_cast<std::uint8_t*>(over));
  return code;
}

std::unique_ptr<FormulaCodeBuffer> MakeX87Code(const Formula& formula,
                                               FormulaEntries<Extended>& entries);
template <class T>
std::unique_ptr<FormulaCodeBuffer> MakeSseCode(const Formula& formula, FormulaEntries<T>& entries);

}  // namespace detail
LAB_VARIANT_END
}  // namespace core
