// The number types the core computes in, listed once: the extended type, then the IEEE formats
// of rtl/IeeeArithmetic.h, in the order of enum Arithmetic and of kArithmetics. The explicit
// instantiations of the algorithms, the per-format entries of the node families and the
// arithmetic of each type (core/NumberFormat.h) all come from this list.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "core/My_types.h"
#include "rtl/IeeeArithmetic.h"
#include "rtl/Variant.h"

// X(T) for each number type, in order; for explicit instantiations and their extern
// declarations. LAB_FOR_EACH_IEEE_FORMAT(X) gives the IEEE types alone.
#define LAB_FOR_EACH_FORMAT(X) X(Extended) LAB_FOR_EACH_IEEE_FORMAT(X)

namespace core {
LAB_VARIANT_BEGIN

namespace detail {
template <class Void, class... Types>
struct FormatTuple {
  using type = std::tuple<Types...>;
};
}  // namespace detail

// The number types as a type list, std::tuple<Extended, double, float>.
#define LAB_FORMAT_LIST_ELEMENT_(T) , T
using FormatTypes = detail::FormatTuple<void LAB_FOR_EACH_FORMAT(LAB_FORMAT_LIST_ELEMENT_)>::type;
#undef LAB_FORMAT_LIST_ELEMENT_

inline constexpr std::size_t kFormatCount = std::tuple_size_v<FormatTypes>;

// The number type at position i of the list.
template <std::size_t i>
using FormatAt = std::tuple_element_t<i, FormatTypes>;

namespace detail {
template <class T, class... Types>
constexpr std::size_t PositionIn(std::type_identity<std::tuple<Types...>>) {
  constexpr bool same[] = {std::is_same_v<T, Types>...};
  std::size_t i = 0;
  while (i < sizeof...(Types) && !same[i]) ++i;
  return i;
}
}  // namespace detail

// The position of T in the list; kFormatCount for a type not in it.
template <class T>
inline constexpr std::size_t kFormatIndex =
    detail::PositionIn<T>(std::type_identity<FormatTypes>{});

template <class T>
concept ListedFormat = kFormatIndex<T> < kFormatCount;

LAB_VARIANT_END
}  // namespace core
