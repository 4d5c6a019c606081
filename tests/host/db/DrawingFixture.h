#pragma once

// A small drawing for the database tests: layers, a style, a title block definition with
// attribute definitions, and a reference to it in model space with its attributes, opened as
// the current document.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/db/DictionaryKeys.h"
#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbAll.h"
#include "host/db/UnitSettings.h"

namespace ky::db::test {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  KyDbDatabase& db() { return *m_document->database(); }
  KyDbTransactionManager& transactions() { return *m_document->transactionManager(); }

  KyDbObjectId addLayer(const KyChar* name, bool locked = false);
  KyDbObjectId addStyle(const KyChar* name, double textSize = 0.0);
  // A block definition with one attribute definition per tag (prompt "Prompt TAG").
  KyDbObjectId addBlock(const KyChar* name, const std::vector<std::u16string>& tags);
  // A reference in model space with one attribute per tag, valued "value TAG".
  KyDbObjectId addReference(KyDbObjectId block, const std::vector<std::u16string>& tags);
  KyDbObjectId appendToModelSpace(KyDbEntity* entity);

  KyApDocument* m_document = nullptr;
  KyDbObjectId m_block;
  KyDbObjectId m_reference;
  std::vector<KyDbObjectId> m_attributes;
};

// Every object's modelled state as text, in a stable order: what a file would keep.
std::string dumpDrawing(KyDbDatabase& database);

}  // namespace ky::db::test
