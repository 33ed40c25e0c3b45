// The node families an experiment may interpolate on, one descriptor each. Whatever shows, reads
// or writes the nodes (the sampler's --nodes, the window's list and captions, the file names) or
// computes them and their weights in a format takes them from here, in the order of
// kNodeFamilies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "core/BarycentricWeights.h"
#include "core/ChebyshevNodes.h"
#include "core/DescriptorLookup.h"
#include "core/Experiment.h"
#include "core/FormatList.h"
#include "core/InterpolationNodes.h"
#include "core/NumberFormat.h"
#include "rtl/Variant.h"

namespace core {
LAB_VARIANT_BEGIN

// The nodes of a family in the format T, with the errors of InitNodes, and its barycentric
// weights.
template <class T>
struct FamilyInFormat {
  void (*nodes)(NodeArrayOf<T>& a, std::int32_t n, const Interval& interval);
  void (*weights)(std::int32_t n, NodeArrayOf<T>& w);
};

// A family's entries in every format of the list, one FamilyInFormat<T> per type T.
template <class Types>
struct FamilyInFormatsOf;
template <class... Types>
struct FamilyInFormatsOf<std::tuple<Types...>> {
  using type = std::tuple<FamilyInFormat<Types>...>;
};
using FamilyInFormats = FamilyInFormatsOf<FormatTypes>::type;

// The entries of the family whose entry in each format T is Entry<T>.
template <template <class> class Entry, class Types = FormatTypes>
struct EntriesInFormats;
template <template <class> class Entry, class... Types>
struct EntriesInFormats<Entry, std::tuple<Types...>> {
  static constexpr FamilyInFormats kValue{Entry<Types>::kValue...};
};

struct NodeFamilyDescriptor {
  NodeFamily id;
  const char* word;        // in lagrange-sample --nodes
  const char* label;       // the window's list entry, UTF-8
  const char* caption;     // in the caption of a build, UTF-8
  const char* fileSuffix;  // in the names of the files a build saves
  // The nodes are the samples' own grid, i·g + a: the evaluator takes them from it, every m-th
  // sample lies on a node, and the exact reference takes them as the rationals a + i(b − a)/N.
  bool sampleGrid;
  FamilyInFormats inFormats;

  template <class T>
  constexpr const FamilyInFormat<T>& In() const {
    return std::get<FamilyInFormat<T>>(inFormats);
  }
};

// The families' entries in each format.
template <class T>
struct EquidistantIn {
  static constexpr FamilyInFormat<T> kValue{InitEquidistantNodesIn<T>, BinomialWeightsIn<T>};
};
template <class T>
struct ChebyshevIn {
  static constexpr FamilyInFormat<T> kValue{InitChebyshevNodesIn<T>, AlternatingWeightsIn<T>};
};

inline constexpr std::array<NodeFamilyDescriptor, 2> kNodeFamilies{{
    {NodeFamily::Equidistant, "equidistant", "равноотстоящие", "равноотстоящие узлы", "", true,
     EntriesInFormats<EquidistantIn>::kValue},
    {NodeFamily::Chebyshev, "chebyshev", "Чебышёва", "узлы Чебышёва", "-chebyshev", false,
     EntriesInFormats<ChebyshevIn>::kValue},
}};

constexpr const NodeFamilyDescriptor& DescriptorOf(NodeFamily id) {
  return kNodeFamilies[static_cast<std::size_t>(id)];
}

// The descriptor whose word is `word`; null for none.
constexpr const NodeFamilyDescriptor* NodeFamilyOfWord(std::string_view word) {
  return EntryOfWord(kNodeFamilies, word);
}

LAB_VARIANT_END
}  // namespace core
