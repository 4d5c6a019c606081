#include "host/db/RawTags.h"

#include "host/db/CompactString.h"
#include "host/db/Slabs.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ky::db {
namespace {

// Iterating yields the tags by value with views as their text; copying into strings makes the
// result independent of the list.
std::vector<std::pair<int, std::string>> groupsOf(const RawTags& tags) {
  std::vector<std::pair<int, std::string>> groups;
  for (RawTag tag : tags) groups.emplace_back(tag.code, std::string(tag.value));
  return groups;
}

// Values of every length the packing distinguishes, common values and near misses of them, codes
// in one byte, listed and in two bytes (negative ones too) and empty values come back as they went
// in, through copies and moves.
TEST(RawTagsTest, GroupsComeBackAsTheyWentIn) {
  const std::string longest(70000, 'x');
  const std::vector<std::pair<int, std::string>> groups = {{0, "ATTRIB"},
                                                           {-1, ""},
                                                           {1, std::string(253, 'a')},
                                                           {1, std::string(254, 'b')},
                                                           {1071, longest},
                                                           {5, "2A"},
                                                           {100, "AcDbEntity"},
                                                           {100, "AcDbEntityX"},
                                                           {7, "Standard"},
                                                           {7, " Standard"},
                                                           {0, "ENDBLK"},
                                                           {2, "ENDBL"},
                                                           {209, "a"},
                                                           {210, "b"},
                                                           {211, "c"},
                                                           {330, "1F"},
                                                           {999, "comment"},
                                                           {32767, ""},
                                                           {-32768, "x"}};
  RawTags tags;
  for (const auto& [code, value] : groups) tags.push_back({code, value});
  EXPECT_EQ(tags.size(), groups.size());
  EXPECT_EQ(groupsOf(tags), groups);
  EXPECT_EQ(tags.front(), (RawTag{0, "ATTRIB"}));

  RawTags copy = tags;
  EXPECT_EQ(copy, tags);
  RawTags moved = std::move(copy);
  EXPECT_EQ(groupsOf(moved), groups);
  copy = moved;
  EXPECT_EQ(copy, tags);
}

TEST(RawTagsTest, EmptyListsAndChangedValues) {
  RawTags none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_EQ(none, RawTags{});
  EXPECT_EQ(RawTags(none), none);

  const RawTags tags = {{1001, "APP"}, {1070, "1"}, {1000, "text"}};
  // The new value is 300 characters in place of one, so the group after it has to move. The source
  // list is const and stays as it was.
  RawTags changed = tags.withValueAt(1, std::string(300, '0'));
  EXPECT_NE(changed, tags);
  EXPECT_EQ(groupsOf(changed),
            (std::vector<std::pair<int, std::string>>{{1001, "APP"}, {1070, std::string(300, '0')}, {1000, "text"}}));
  // Putting the short value back gives an equal list, so equality depends on the groups and not on
  // how the list was built.
  EXPECT_EQ(changed.withValueAt(1, "1"), tags);
}

// Copies kept while a drawing loads share slabs, and a slab outlives every block in it wherever
// they are freed: copies and texts freed on another thread leave the others intact, and a kept
// copy grows on the heap.
TEST(RawTagsTest, KeptCopiesStayIntactWhereverTheOthersAreFreed) {
  auto listOf = [](std::size_t i) {
    return RawTags{{0, "ATTRIB"}, {5, std::to_string(i)}, {1, std::string(i % 300, 'v')}};
  };
  auto textOf = [](std::size_t i) { return std::u16string(i % 70, u'x') + u"\u00e9"; };
  std::vector<RawTags> copies;
  std::vector<CompactString> texts;
  {
    SlabScope slabs;
    for (std::size_t i = 0; i < 20000; ++i) {
      copies.push_back(RawTags(listOf(i)));
      texts.emplace_back(textOf(i));
    }
  }
  std::vector<RawTags> freedElsewhere;
  std::vector<CompactString> textsFreedElsewhere;
  for (std::size_t i = 0; i < copies.size(); i += 2) {
    freedElsewhere.push_back(std::move(copies[i]));
    textsFreedElsewhere.push_back(std::move(texts[i]));
  }
  std::thread([&] {
    freedElsewhere.clear();
    textsFreedElsewhere.clear();
  }).join();
  for (std::size_t i = 1; i < copies.size(); i += 2) {
    ASSERT_EQ(copies[i], listOf(i)) << i;
    ASSERT_EQ(texts[i].view(), textOf(i)) << i;
  }

  RawTags grown;
  {
    SlabScope slabs;
    grown = copies[1];
  }
  grown.push_back({1000, std::string(5000, 'g')});
  copies.clear();
  texts.clear();
  EXPECT_EQ(groupsOf(grown), (std::vector<std::pair<int, std::string>>{
                                 {0, "ATTRIB"}, {5, "1"}, {1, "v"}, {1000, std::string(5000, 'g')}}));
}

// Derived groups keep only their spelling; lists shared by many records stay one buffer through
// copies, and changing a copy leaves the others as they were, wherever the last one is freed.
TEST(RawTagsTest, DerivedGroupsAndSharedLists) {
  const std::string value(300, 'v');
  const std::vector<RawTag> groups = {{0, "ATTRIB"}, {5, {}, true, 0}, {10, {}, true, 8}, {1, value}, {2, {}, true, 0}};
  RawTags tags;
  for (const RawTag& group : groups) tags.push_back(group);
  EXPECT_EQ(std::vector<RawTag>(tags.begin(), tags.end()), groups);
  EXPECT_NE(tags, (RawTags{{0, "ATTRIB"}, {5, ""}, {10, ""}, {1, std::string(300, 'v')}, {2, ""}}));

  std::vector<RawTags> copies;
  {
    SlabScope slabs;
    RawTags shared = tags.shared();
    for (int i = 0; i < 1000; ++i) copies.push_back(shared);
  }
  EXPECT_EQ(copies.front(), tags);
  EXPECT_EQ(copies.front().hash(), tags.hash());
  auto valueBytes = [](const RawTags& list) { return (*std::next(list.begin(), 3)).value.data(); };
  EXPECT_EQ(valueBytes(copies.front()), valueBytes(copies.back()));
  EXPECT_NE(valueBytes(copies.front()), valueBytes(tags));
  RawTags changed = copies[1].withValueAt(2, "1.5");
  EXPECT_EQ(*std::next(changed.begin(), 2), (RawTag{10, "1.5"}));
  copies[2].push_back({999, "added"});
  copies[3].clear();
  EXPECT_TRUE(copies[3].empty());
  EXPECT_EQ(copies[2].size(), tags.size() + 1);
  std::thread([&] { copies.erase(copies.begin() + 4, copies.end()); }).join();
  EXPECT_EQ(copies[0], tags);
  EXPECT_EQ(copies[1], tags);
  copies.clear();
  EXPECT_EQ(changed.size(), tags.size());
}

}  // namespace
}  // namespace ky::db
