// The Lagrange interpolant of F on the n + 1 nodes of InitNodes, in two computational forms.
// Both are the literal algorithms: they refill Nodes on every call and cache nothing.
#pragma once

#include <cstdint>

#include "core/My_types.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// Form 1: sum over i of F(X[i]) * b_i, with b_i the running product of the quotients
// ((x - X[j]) * b) / (X[i] - X[j]) over j != i.
Extended Lagrange1(std::int32_t n, Extended x);

// Form 2: sum over i of (F(X[i]) * P_i) / Q_i, with P_i and Q_i the products of x - X[j] and
// X[i] - X[j] over j != i.
Extended Lagrange2(std::int32_t n, Extended x);

LAB_VARIANT_END
}  // namespace core
