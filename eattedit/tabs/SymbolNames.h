#pragma once

// The names of a symbol table of the working database, for the tabs' lists.

#include <memory>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTable.h"
#include "host/win/AfxComboBox.h"

// Adds the name of every record of `Table` to `combo`; a drawing that cannot be read adds none.
template <class Table>
void AddSymbolNames(CComboBox& combo) {
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  Table* pTable = nullptr;
  if (pDatabase == nullptr || pDatabase->getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return;
  typename Table::Iterator* pRaw = nullptr;
  if (pTable->newIterator(pRaw) == Qarn::eOk) {
    std::unique_ptr<typename Table::Iterator> pIterator(pRaw);
    for (; !pIterator->done(); pIterator->step()) {
      KyDbSymbolTableRecord* pRecord = nullptr;
      if (pIterator->getRecord(pRecord, KyDb::kForRead) != Qarn::eOk) continue;
      combo.AddString(pRecord->nameConst());
      pRecord->close();
    }
  }
  pTable->close();
}
