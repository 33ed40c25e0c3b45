// Where no machine code can be made (no x86, or no Xbyak to write it): every formula is
// interpreted.
#include "core/FormulaCode.h"

namespace core {
LAB_VARIANT_BEGIN

class FormulaCode::Memory {};

FormulaCode::FormulaCode() = default;
FormulaCode::~FormulaCode() = default;

std::shared_ptr<const FormulaCode> FormulaCode::Make(const Formula&) noexcept { return nullptr; }

LAB_VARIANT_END
}  // namespace core
