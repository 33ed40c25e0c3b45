// The extended code of a formula: x87 instructions on the register stack, x kept in the register
// below the formula's values and read from there, a constant read as the memory operand of its
// step (as a single or a double where it is one exactly, which the x87 widens exactly) or loaded
// from its 80 bits. An operation whose left operand is x or a constant and whose right one is a
// computed value takes the reversed form (fsubr, fdivr), which computes the same left − right.
#include "core/FormulaCodeGen.h"

#if !LAB_SOFT_EXTENDED

#include <cmath>
#include <cstring>
#include <limits>

namespace core {
LAB_VARIANT_BEGIN
namespace detail {
namespace {

using Xbyak::Fpu;
using Kind = PendingOperand::Kind;

// The x87 has eight registers; x takes one.
constexpr int kRegisters = 8;
// Constants start here in the table; a slot is 16 bytes.
constexpr int kSlotBytes = 16;

enum class Width : std::uint8_t { k32, k64, k80 };

// Whether c is a number of T in its normal range, or zero: then T holds it exactly, and the x87
// widens it without a flag. Only c within T's range is converted, so that the test itself raises
// no fault flag (the parsing of a formula leaves the flags as they were).
template <class T>
bool IsNormalOf(Extended c) {
  const Extended magnitude = c < 0 ? -c : c;
  if (magnitude > static_cast<Extended>(std::numeric_limits<T>::max())) return false;
  const auto narrowed = static_cast<T>(c);
  return static_cast<Extended>(narrowed) == c && (narrowed == 0 || std::isnormal(narrowed));
}

// The narrowest memory operand that holds c exactly.
Width WidthOf(Extended c) {
  if (IsNormalOf<float>(c)) return Width::k32;
  if (IsNormalOf<double>(c)) return Width::k64;
  return Width::k80;
}

class X87Generator {
public:
  X87Generator(const Formula& formula, FormulaCodeBuffer& code)
      : formula_(formula), code_(code), constants_(formula.Rounded<Extended>()) {
    for (const Extended c : constants_) widths_.push_back(WidthOf(c));
  }

  // Extended at(const Extended* x): x from [rdi], the value in st(0).
  void EmitAt() {
    code_.lea(code_.rcx, code_.ptr[code_.rip + table_]);
    LoadTenBytes(0x2F);  // fld tword [rdi]
    Body();
    code_.fstp(code_.st1);  // drops x under the value
    code_.ret();
  }

  // void over(const Extended* x, Extended* y, int64 count).
  void EmitOver() {
    EmitOverLoop(
        code_, table_, static_cast<int>(sizeof(Extended)), [&] { LoadTenBytes(0x2F); },
        [&] { Body(); },
        [&] {
          code_.db(0xDB);
          code_.db(0x3E);  // fstp tword [rsi]
          code_.fstp(code_.st0);
        });
  }

  void EmitTable() {
    code_.align(kSlotBytes);
    code_.L(table_);
    for (std::size_t i = 0; i < constants_.size(); ++i) {
      unsigned char slot[kSlotBytes] = {};
      switch (widths_[i]) {
        case Width::k32: {
          const auto c = static_cast<float>(constants_[i]);
          std::memcpy(slot, &c, sizeof c);
          break;
        }
        case Width::k64: {
          const auto c = static_cast<double>(constants_[i]);
          std::memcpy(slot, &c, sizeof c);
          break;
        }
        case Width::k80:
          std::memcpy(slot, &constants_[i], 10);
          break;
      }
      code_.db(slot, sizeof slot);
    }
  }

private:
  // The steps of the postfix list; the value ends in st(0) above x.
  void Body() {
    stack_.clear();
    depth_ = 0;
    for (const FormulaNode& node : formula_.Nodes()) {
      switch (node.op) {
        case FormulaOp::kX:
          stack_.push_back({Kind::kX, 0});
          break;
        case FormulaOp::kConstant:
          stack_.push_back({Kind::kConstant, node.argument});
          break;
        case FormulaOp::kNeg:
          MaterializeTop();
          code_.fchs();
          break;
        case FormulaOp::kSqrt:
          MaterializeTop();
          code_.fsqrt();
          break;
        case FormulaOp::kIntPow:
          IntegerPower(node.argument);
          break;
        default:
          Binary(node.op);
          break;
      }
    }
    MaterializeTop();
  }

  // One more value on the register stack, if it has room.
  void Push() {
    if (depth_ + 2 > kRegisters) throw NoFormulaCode{};
    ++depth_;
  }

  Fpu X() const { return Fpu(depth_); }

  void Load(const PendingOperand& operand) {
    if (operand.kind == Kind::kX) {
      code_.fld(X());
      Push();
      return;
    }
    const auto index = static_cast<std::size_t>(operand.index);
    Push();
    switch (widths_[index]) {
      case Width::k32:
        code_.fld(code_.dword[code_.rcx + Offset(index)]);
        break;
      case Width::k64:
        code_.fld(code_.qword[code_.rcx + Offset(index)]);
        break;
      case Width::k80:
        code_.db(0xDB);
        code_.db(0xA9);  // fld tword [rcx + disp32]
        code_.dd(static_cast<std::uint32_t>(Offset(index)));
        break;
    }
  }

  static int Offset(std::size_t index) { return static_cast<int>(index) * kSlotBytes; }

  void MaterializeTop() {
    PendingOperand& top = stack_.back();
    if (top.kind == Kind::kRegister) return;
    Load(top);
    top = {Kind::kRegister, 0};
  }

  // fld tword [rdi] (modrm given).
  void LoadTenBytes(int modrm) {
    code_.db(0xDB);
    code_.db(modrm);
  }

  // st(0) = st(0) op operand, or, reversed, st(0) = operand op st(0); operand x or a constant
  // that fits a single or a double.
  void WithOperand(FormulaOp op, bool reversed, const PendingOperand& operand) {
    if (operand.kind == Kind::kX) {
      const Fpu x = X();
      switch (op) {
        case FormulaOp::kAdd:
          return code_.fadd(code_.st0, x);
        case FormulaOp::kMul:
          return code_.fmul(code_.st0, x);
        case FormulaOp::kSub:
          return reversed ? code_.fsubr(code_.st0, x) : code_.fsub(code_.st0, x);
        default:
          return reversed ? code_.fdivr(code_.st0, x) : code_.fdiv(code_.st0, x);
      }
    }
    const auto index = static_cast<std::size_t>(operand.index);
    const Xbyak::Address m = widths_[index] == Width::k32 ? code_.dword[code_.rcx + Offset(index)]
                                                          : code_.qword[code_.rcx + Offset(index)];
    switch (op) {
      case FormulaOp::kAdd:
        return code_.fadd(m);
      case FormulaOp::kMul:
        return code_.fmul(m);
      case FormulaOp::kSub:
        return reversed ? code_.fsubr(m) : code_.fsub(m);
      default:
        return reversed ? code_.fdivr(m) : code_.fdiv(m);
    }
  }

  // st(1) = st(1) op st(0) and pop, or, reversed, st(1) = st(0) op st(1).
  void Popping(FormulaOp op, bool reversed) {
    switch (op) {
      case FormulaOp::kAdd:
        code_.faddp(code_.st1, code_.st0);
        break;
      case FormulaOp::kMul:
        code_.fmulp(code_.st1, code_.st0);
        break;
      case FormulaOp::kSub:
        reversed ? code_.fsubrp(code_.st1, code_.st0) : code_.fsubp(code_.st1, code_.st0);
        break;
      default:
        reversed ? code_.fdivrp(code_.st1, code_.st0) : code_.fdivp(code_.st1, code_.st0);
        break;
    }
    --depth_;
  }

  bool IsMemoryOperand(const PendingOperand& operand) const {
    return operand.kind == Kind::kConstant &&
           widths_[static_cast<std::size_t>(operand.index)] != Width::k80;
  }

  void Binary(FormulaOp op) {
    const PendingOperand right = stack_.back();
    stack_.pop_back();
    PendingOperand& left = stack_.back();
    if (left.kind != Kind::kRegister && right.kind == Kind::kRegister) {
      // The computed right value is in st(0).
      if (left.kind == Kind::kX || IsMemoryOperand(left)) {
        WithOperand(op, true, left);
      } else {
        Load(left);
        Popping(op, true);
      }
    } else {
      if (left.kind != Kind::kRegister) Load(left);
      if (right.kind == Kind::kRegister) {
        Popping(op, false);
      } else if (right.kind == Kind::kX || IsMemoryOperand(right)) {
        WithOperand(op, false, right);
      } else {
        Load(right);
        Popping(op, false);
      }
    }
    left = {Kind::kRegister, 0};
  }

  // u · u · … · u from the left, |k| factors, then 1 / that for k < 0; 1 for k = 0.
  void IntegerPower(std::int64_t k) {
    const std::int64_t n = k < 0 ? -k : k;
    PendingOperand& top = stack_.back();
    if (n == 0) {
      if (top.kind == Kind::kRegister) {
        code_.fstp(code_.st0);
        --depth_;
      }
      code_.fld1();
      Push();
      top = {Kind::kRegister, 0};
      return;
    }
    if (k == 1) return;
    MaterializeTop();
    if (n > 1) {
      code_.fld(code_.st0);
      Push();
      if (n - 1 <= 16) {
        for (std::int64_t i = 1; i < n; ++i) code_.fmul(code_.st0, code_.st1);
      } else {
        Xbyak::Label again;
        code_.mov(code_.r8d, static_cast<std::uint32_t>(n - 1));
        code_.L(again);
        code_.fmul(code_.st0, code_.st1);
        code_.dec(code_.r8d);
        code_.jnz(again, Xbyak::CodeGenerator::T_NEAR);
      }
      code_.fstp(code_.st1);
      --depth_;
    }
    if (k < 0) {
      code_.fld1();
      Push();
      Popping(FormulaOp::kDiv, true);  // st(1) = 1 / st(1)
    }
  }

  const Formula& formula_;
  FormulaCodeBuffer& code_;
  const std::vector<Extended>& constants_;
  std::vector<Width> widths_;
  std::vector<PendingOperand> stack_;
  int depth_ = 0;  // values on the register stack above x
  Xbyak::Label table_;
};

}  // namespace

std::unique_ptr<FormulaCodeBuffer> MakeX87Code(const Formula& formula,
                                               FormulaEntries<Extended>& entries) {
  return MakeCodeWith<X87Generator>(formula, entries);
}

}  // namespace detail
LAB_VARIANT_END
}  // namespace core

#endif
