#pragma once

// The names of a symbol table of the working database, for the tabs' lists.

#include <algorithm>
#include <memory>
#include <vector>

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
  std::vector<CString> names;
  if (pTable->newIterator(pRaw) == Qarn::eOk) {
    std::unique_ptr<typename Table::Iterator> pIterator(pRaw);
    for (; !pIterator->done(); pIterator->step()) {
      KyDbSymbolTableRecord* pRecord = nullptr;
      if (pIterator->getRecord(pRecord, KyDb::kForRead) != Qarn::eOk) continue;
      names.emplace_back(pRecord->nameConst());
      pRecord->close();
    }
  }
  pTable->close();
  // In the list's own order already, so that each name of a table of thousands goes at its end.
  std::stable_sort(names.begin(), names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  for (const CString& name : names) combo.AddString(name);
}
