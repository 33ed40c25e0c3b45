// The node families an experiment may interpolate on, one descriptor each. Whatever shows, reads
// or writes the nodes (the sampler's --nodes, the window's list and captions, the file names)
// takes them from here, in the order of kNodeFamilies.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/Experiment.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

struct NodeFamilyDescriptor {
  NodeFamily id;
  const char* word;        // in lagrange-sample --nodes
  const char* label;       // the window's list entry, UTF-8
  const char* caption;     // in the caption of a build, UTF-8
  const char* fileSuffix;  // in the names of the files a build saves
  // The nodes are the samples' own grid, i·(2/N): the evaluator takes them from it, every m-th
  // sample lies on a node, and the exact reference takes them as the rationals 2i/N.
  bool sampleGrid;
};

inline constexpr std::array<NodeFamilyDescriptor, 2> kNodeFamilies{{
    {NodeFamily::Equidistant, "equidistant", "равноотстоящие", "равноотстоящие узлы", "", true},
    {NodeFamily::Chebyshev, "chebyshev", "Чебышёва", "узлы Чебышёва", "-chebyshev", false},
}};

constexpr const NodeFamilyDescriptor& DescriptorOf(NodeFamily id) {
  return kNodeFamilies[static_cast<std::size_t>(id)];
}

// The descriptor whose word is `word`; null for none.
constexpr const NodeFamilyDescriptor* NodeFamilyOfWord(std::string_view word) {
  for (const NodeFamilyDescriptor& family : kNodeFamilies) {
    if (word == family.word) return &family;
  }
  return nullptr;
}

LAB_VARIANT_END
}  // namespace core
