/*
 * Checks the dictionary that maps names to objects, both as the system registry with its standard
 * entries and as a local instance. The registry test tells the entry classes apart with isKindOf
 * and cast. The other test follows ownership: atPut and remove hand back the object that leaves
 * the dictionary, and the caller then deletes it.
 */
#include "host/rx/KyRxDictionary.h"

#include <gtest/gtest.h>

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDynamicLinker.h"
#include "host/rx/KyRxService.h"

namespace {

TEST(KyRxDictionaryTest, SystemRegistryEntriesAreOfTheirClassAndOnlyOfIt) {
  struct Case {
    const KyChar* name;
    const KyRxClass* expected;
  };
  const Case cases[] = {
      {KYRX_DYNAMIC_LINKER, KyRxDynamicLinker::desc()},
      {KYRX_COMMAND_DOCK, KyEdCommandStack::desc()},
      {KYRX_SERVICE_DICTIONARY, KyRxDictionary::desc()},
  };
  for (const Case& c : cases) {
    KyRxObject* entry = kyrxSysRegistry()->at(c.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isKindOf(c.expected));
    EXPECT_TRUE(entry->isKindOf(KyRxObject::desc()));
    // For each entry exactly one of these three casts may succeed: the dynamic linker's entry, for
    // example, must give null for the command stack and the dictionary.
    EXPECT_EQ(KyRxDynamicLinker::cast(entry) != nullptr, c.expected == KyRxDynamicLinker::desc());
    EXPECT_EQ(KyEdCommandStack::cast(entry) != nullptr, c.expected == KyEdCommandStack::desc());
    EXPECT_EQ(KyRxDictionary::cast(entry) != nullptr, c.expected == KyRxDictionary::desc());
  }
  EXPECT_EQ(kyrxSysRegistry()->at(u"dynamiclinker"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(KyRxDictionary::cast(static_cast<KyRxObject*>(nullptr)), nullptr);
}

TEST(KyRxDictionaryTest, ReplacingAndRemovingHandBackTheObject) {
  KyRxDictionary dictionary;
  auto* first = new KyRxService(u"one");
  auto* second = new KyRxService(u"two");
  EXPECT_EQ(dictionary.atPut(u"key", first), nullptr);
  KyRxObject* replaced = dictionary.atPut(u"key", second);
  EXPECT_EQ(replaced, first);
  // The replaced object is no longer in the dictionary, so it is deleted here, while the second
  // one stays in until remove returns it.
  delete replaced;
  EXPECT_EQ(dictionary.at(u"key"), second);

  KyRxObject* removed = dictionary.remove(u"key");
  EXPECT_EQ(removed, second);
  delete removed;
  EXPECT_EQ(dictionary.remove(u"key"), nullptr);
  EXPECT_EQ(dictionary.numEntries(), 0u);
  // A null name gives null, which is also the answer when a new key replaces nothing.
  EXPECT_EQ(dictionary.atPut(nullptr, nullptr), nullptr);
}

}  // namespace
