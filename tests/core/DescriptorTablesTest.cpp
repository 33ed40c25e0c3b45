// The descriptor tables of the arithmetics and the node families: each entry at the index of its
// enumerator, which DescriptorOf relies on, and words, captions and file names that tell the
// entries apart, so that a word read back or a file name names one entry only.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Arithmetics.h"
#include "core/NodeFamilies.h"

namespace {

template <class Table, class Find>
void ExpectDistinctEntries(const Table& table, const Find& find) {
  std::set<std::string> words, labels, captions, suffixes;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& entry = table[i];
    SCOPED_TRACE(entry.word);
    EXPECT_EQ(&entry, &core::DescriptorOf(entry.id)) << "entry " << i;
    EXPECT_EQ(&entry, find(entry.word));
    words.insert(entry.word);
    labels.insert(entry.label);
    captions.insert(entry.caption);
    suffixes.insert(entry.fileSuffix);
  }
  for (const auto* set : {&words, &labels, &captions, &suffixes})
    EXPECT_EQ(table.size(), set->size());
  EXPECT_EQ(nullptr, find("float"));
  EXPECT_EQ(nullptr, find(""));
}

TEST(DescriptorTables, ArithmeticsAreOneEntryEach) {
  ExpectDistinctEntries(core::kArithmetics, core::ArithmeticOfWord);
  // The default names nothing in a file name.
  EXPECT_STREQ("", core::DescriptorOf(core::Experiment{}.arithmetic).fileSuffix);
}

TEST(DescriptorTables, NodeFamiliesAreOneEntryEach) {
  ExpectDistinctEntries(core::kNodeFamilies, core::NodeFamilyOfWord);
  EXPECT_STREQ("", core::DescriptorOf(core::Experiment{}.nodes).fileSuffix);
  EXPECT_TRUE(core::DescriptorOf(core::NodeFamily::Equidistant).sampleGrid);
  EXPECT_FALSE(core::DescriptorOf(core::NodeFamily::Chebyshev).sampleGrid);
}

}  // namespace
