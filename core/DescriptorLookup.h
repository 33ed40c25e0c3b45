// Finding an entry of one of the experiment's descriptor tables (kArithmetics, kNodeFamilies) by
// the word the sampler's options name it with.
#pragma once

#include <string_view>

#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The entry of `table` whose `word` is `word`; null for none.
template <class Table>
constexpr const typename Table::value_type* EntryOfWord(const Table& table, std::string_view word) {
  for (const auto& entry : table) {
    if (word == entry.word) return &entry;
  }
  return nullptr;
}

LAB_VARIANT_END
}  // namespace core
