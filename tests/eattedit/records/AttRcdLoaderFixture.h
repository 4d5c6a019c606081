/*
 * Builds the drawing step by step and runs the loader on it. AddBlock comes first, since it
 * creates the reference that AddAttribute and Load use; Load then fills the shared record list
 * that ExpectRecords compares.
 */
#pragma once

// A test drawing with one block "TITLE", its attribute definitions and one reference, and the
// record list the loader fills; the records' fields are released as the session does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eattedit/records/AttRcd.h"
#include "eattedit/records/AttRcdLoader.h"
#include "host/db/FaultInjection.h"
#include "tests/eattedit/records/RecordsTestDrawing.h"

struct Definition {
  const KyChar* tag;
  const KyChar* prompt;
  bool constant = false;
};

struct Expected {
  const KyChar* tag;
  const KyChar* prompt;
};

inline std::u16string Text(const CString& text) { return text.str(); }

class AttRcdLoaderTest : public ::testing::Test {
 protected:
  // Faults go first, so that a leftover one cannot hit the release or the next test. The records
  // are released here, while the drawing their source fields belong to still exists.
  ~AttRcdLoaderTest() override {
    ky::db::clearFaults();
    ReleaseRecords(m_records);
  }

  // Returns the id of the reference, not of the block, which is kept in m_blockId.
  KyDbObjectId AddBlock(const std::vector<Definition>& definitions) {
    m_blockId = m_drawing.AddBlock(u"TITLE");
    for (const Definition& definition : definitions) {
      m_definitionIds.push_back(
          m_drawing.AddDefinition(m_blockId, definition.tag, definition.prompt, definition.constant));
    }
    m_referenceId = m_drawing.AddReference(m_blockId);
    return m_referenceId;
  }
  KyDbObjectId AddAttribute(const KyChar* tag, const KyChar* value = u"v") {
    return m_drawing.AddAttribute(m_referenceId, tag, value);
  }
  Qarn::ErrorStatus Load(const CString& blockName = CString(u"TITLE")) {
    return LoadAttRcds(m_referenceId, blockName, m_records);
  }
  // A wrong count leaves this helper before it indexes past either list, but the calling test
  // carries on.
  void ExpectRecords(const std::vector<Expected>& expected) {
    std::vector<CAttRcd*> records = RecordsOf(m_records);
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(records[i]->m_index, static_cast<int>(i));
      EXPECT_EQ(Text(records[i]->m_tag), expected[i].tag);
      EXPECT_EQ(Text(records[i]->m_prompt), expected[i].prompt);
    }
  }
  // Attributes are not covered; a test that cares checks them itself.
  void ExpectAllClosed() {
    EXPECT_TRUE(IsClosed(m_referenceId));
    EXPECT_TRUE(IsClosed(m_blockId));
    EXPECT_TRUE(IsClosed(m_drawing.Database().blockTableId()));
    for (KyDbObjectId id : m_definitionIds) EXPECT_TRUE(IsClosed(id));
  }

  RecordsTestDrawing m_drawing;
  KyDbObjectId m_blockId;
  KyDbObjectId m_referenceId;
  std::vector<KyDbObjectId> m_definitionIds;
  CObList m_records;
};
