// The number formats an experiment may compute in, one descriptor each. Whatever shows, reads or
// writes the arithmetic (the sampler's --arithmetic, the window's list and captions, the file
// names) takes it from here, in the order of kArithmetics.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/DescriptorLookup.h"
#include "core/Experiment.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct ArithmeticDescriptor {
  Arithmetic id;
  const char* word;        // in lagrange-sample --arithmetic
  const char* label;       // the window's list entry, UTF-8
  const char* toolTip;     // the entry's full name, UTF-8
  const char* caption;     // in the caption of a build, UTF-8
  const char* fileSuffix;  // in the names of the files a build saves
  const char* summary;     // in the sampler's help
};

inline constexpr std::array<ArithmeticDescriptor, 3> kArithmetics{{
    {Arithmetic::Extended, "extended", "расшир. (80 бит)", "расширенная (80 бит)", "расширенная",
     "", "x87 80-bit extended"},
    {Arithmetic::Double, "double", "двойная (64 бита)", "двойная (64 бита), IEEE binary64",
     "двойная", "-double", "IEEE binary64"},
    {Arithmetic::Single, "single", "одинарная (32 бита)", "одинарная (32 бита), IEEE binary32",
     "одинарная", "-single", "IEEE binary32"},
}};

constexpr std::size_t IndexOf(Arithmetic id) { return static_cast<std::size_t>(id); }
constexpr const ArithmeticDescriptor& DescriptorOf(Arithmetic id) {
  return kArithmetics[IndexOf(id)];
}

// The descriptor whose word is `word`; null for none.
constexpr const ArithmeticDescriptor* ArithmeticOfWord(std::string_view word) {
  return EntryOfWord(kArithmetics, word);
}

LAB_VARIANT_END
}  // namespace core
