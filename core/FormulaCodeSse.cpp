// The double and single code of a formula: scalar SSE, x kept in xmm0 and read from there, the
// formula's values in the other fifteen registers, a constant read as the memory operand of its
// step. Each operation computes left op right in that order: the left operand is loaded into a
// register of its own when it is x or a constant.
#include <cstring>
#include <type_traits>

#include "core/FormulaCodeGen.h"

namespace core {
LAB_VARIANT_BEGIN
namespace detail {
namespace {

using Xbyak::Xmm;
using Kind = PendingOperand::Kind;

constexpr int kRegisters = 16;
// The table: the sign mask (16 bytes, for xorps), the number 1, then the constants, 16 bytes
// each.
constexpr int kSignOffset = 0;
constexpr int kOneOffset = 16;
constexpr int kSlotBytes = 16;
constexpr int kFirstConstantOffset = 32;

template <class T>
class SseGenerator {
public:
  static constexpr bool kDouble = std::is_same_v<T, double>;

  SseGenerator(const Formula& formula, FormulaCodeBuffer& code) : formula_(formula), code_(code) {}

  // T at(T x): x and the value in xmm0.
  void EmitAt() {
    code_.lea(code_.rcx, code_.ptr[code_.rip + table_]);
    const Xmm value = Body();
    if (value.getIdx() != 0) code_.movaps(code_.xmm0, value);
    code_.ret();
  }

  // void over(const T* x, T* y, int64 count).
  void EmitOver() {
    Xmm value = code_.xmm0;
    EmitOverLoop(
        code_, table_, static_cast<int>(sizeof(T)), [&] { MoveIn(code_.xmm0, Element(code_.rdi)); },
        [&] { value = Body(); }, [&] { MoveOut(Element(code_.rsi), value); });
  }

  void EmitTable() {
    code_.align(16);
    code_.L(table_);
    const T negativeZero = -T{0};
    const T one = 1;
    const std::vector<T>& constants = formula_.template Rounded<T>();
    Slot(negativeZero);
    Slot(one);
    for (const T c : constants) Slot(c);
  }

private:
  Xbyak::Address Element(const Xbyak::Reg64& base) const {
    return kDouble ? code_.qword[base] : code_.dword[base];
  }
  Xbyak::Address At(int offset) const {
    return kDouble ? code_.qword[code_.rcx + offset] : code_.dword[code_.rcx + offset];
  }
  static int ConstantOffset(std::int64_t index) {
    return kFirstConstantOffset + static_cast<int>(index) * kSlotBytes;
  }

  void Slot(T value) {
    unsigned char slot[kSlotBytes] = {};
    std::memcpy(slot, &value, sizeof value);
    code_.db(slot, sizeof slot);
  }

  void MoveIn(const Xmm& to, const Xbyak::Address& from) {
    kDouble ? code_.movsd(to, from) : code_.movss(to, from);
  }
  void MoveOut(const Xbyak::Address& to, const Xmm& from) {
    kDouble ? code_.movsd(to, from) : code_.movss(to, from);
  }

  void Operation(FormulaOp op, const Xmm& to, const Xbyak::Operand& right) {
    switch (op) {
      case FormulaOp::kAdd:
        return kDouble ? code_.addsd(to, right) : code_.addss(to, right);
      case FormulaOp::kSub:
        return kDouble ? code_.subsd(to, right) : code_.subss(to, right);
      case FormulaOp::kMul:
        return kDouble ? code_.mulsd(to, right) : code_.mulss(to, right);
      default:
        return kDouble ? code_.divsd(to, right) : code_.divss(to, right);
    }
  }

  int Allocate() {
    for (int r = 1; r < kRegisters; ++r) {
      if (!used_[r]) {
        used_[r] = true;
        return r;
      }
    }
    throw NoFormulaCode{};
  }
  void Release(const PendingOperand& operand) {
    if (operand.kind == Kind::kRegister) used_[operand.index] = false;
  }

  // The operand in a register of its own.
  Xmm Load(const PendingOperand& operand) {
    const Xmm to(Allocate());
    if (operand.kind == Kind::kX) {
      code_.movaps(to, code_.xmm0);
    } else {
      MoveIn(to, At(ConstantOffset(operand.index)));
    }
    return to;
  }

  Xmm Materialize(PendingOperand& operand) {
    if (operand.kind != Kind::kRegister) operand = {Kind::kRegister, Load(operand).getIdx()};
    return Xmm(static_cast<int>(operand.index));
  }

  void Binary(FormulaOp op) {
    const PendingOperand right = stack_.back();
    stack_.pop_back();
    PendingOperand& left = stack_.back();
    const Xmm to = Materialize(left);
    if (right.kind == Kind::kX) {
      Operation(op, to, code_.xmm0);
    } else if (right.kind == Kind::kConstant) {
      Operation(op, to, At(ConstantOffset(right.index)));
    } else {
      Operation(op, to, Xmm(static_cast<int>(right.index)));
      Release(right);
    }
  }

  // u · u · … · u from the left, |k| factors, then 1 / that for k < 0; 1 for k = 0.
  void IntegerPower(std::int64_t k) {
    const std::int64_t n = k < 0 ? -k : k;
    PendingOperand& top = stack_.back();
    if (k == 1) return;
    if (n == 0) {
      Release(top);
      const Xmm one(Allocate());
      MoveIn(one, At(kOneOffset));
      top = {Kind::kRegister, one.getIdx()};
      return;
    }
    const Xmm u = Materialize(top);
    Xmm product = u;
    if (n > 1) {
      product = Xmm(Allocate());
      code_.movaps(product, u);
      if (n - 1 <= 16) {
        for (std::int64_t i = 1; i < n; ++i) Operation(FormulaOp::kMul, product, u);
      } else {
        Xbyak::Label again;
        code_.mov(code_.r8d, static_cast<std::uint32_t>(n - 1));
        code_.L(again);
        Operation(FormulaOp::kMul, product, u);
        code_.dec(code_.r8d);
        code_.jnz(again, Xbyak::CodeGenerator::T_NEAR);
      }
      used_[u.getIdx()] = false;
    }
    if (k < 0) {
      const Xmm one(Allocate());
      MoveIn(one, At(kOneOffset));
      Operation(FormulaOp::kDiv, one, product);
      used_[product.getIdx()] = false;
      product = one;
    }
    top = {Kind::kRegister, product.getIdx()};
  }

  // The steps of the postfix list; the register of the value.
  Xmm Body() {
    stack_.clear();
    for (bool& used : used_) used = false;
    for (const FormulaNode& node : formula_.Nodes()) {
      switch (node.op) {
        case FormulaOp::kX:
          stack_.push_back({Kind::kX, 0});
          break;
        case FormulaOp::kConstant:
          stack_.push_back({Kind::kConstant, node.argument});
          break;
        case FormulaOp::kNeg:
          code_.xorps(Materialize(stack_.back()), code_.ptr[code_.rcx + kSignOffset]);
          break;
        case FormulaOp::kSqrt: {
          const Xmm u = Materialize(stack_.back());
          kDouble ? code_.sqrtsd(u, u) : code_.sqrtss(u, u);
          break;
        }
        case FormulaOp::kIntPow:
          IntegerPower(node.argument);
          break;
        default:
          Binary(node.op);
          break;
      }
    }
    PendingOperand& result = stack_.back();
    if (result.kind == Kind::kX) return code_.xmm0;
    return Materialize(result);
  }

  const Formula& formula_;
  FormulaCodeBuffer& code_;
  std::vector<PendingOperand> stack_;
  bool used_[kRegisters] = {};
  Xbyak::Label table_;
};

}  // namespace

template <class T>
std::unique_ptr<FormulaCodeBuffer> MakeSseCode(const Formula& formula, FormulaEntries<T>& entries) {
  return MakeCodeWith<SseGenerator<T>>(formula, entries);
}

template std::unique_ptr<FormulaCodeBuffer> MakeSseCode<double>(const Formula&,
                                                                FormulaEntries<double>&);
template std::unique_ptr<FormulaCodeBuffer> MakeSseCode<float>(const Formula&,
                                                               FormulaEntries<float>&);

}  // namespace detail
LAB_VARIANT_END
}  // namespace core
