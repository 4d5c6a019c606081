#include "host/ui/KyUiPlotStyleNamesComboBox.h"

#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/ReservedString.h"

namespace {

// Compares without regard to case, so a layer using "NORMAL" adds nothing beside "Normal".
bool listed(const std::vector<CString>& names, const CString& name) {
  for (const CString& known : names)
    if (known.CompareNoCase(name) == 0) return true;
  return false;
}

void addName(std::vector<CString>& names, const CString& name) {
  if (!name.IsEmpty() && !listed(names, name)) names.push_back(name);
}

// The plot style names of the drawing's dictionary and those its layers use, "Normal" first,
// in the order met. Entries are written into the drawing as they read, so they carry the global
// names.
std::vector<CString> drawingPlotStyleNames(KyDbDatabase* database) {
  std::vector<CString> names{CString(kydbGetReservedString(KyDb::kNormal, false))};
  if (!database) return names;
  for (const KyString& name : database->plotStyleNames()) addName(names, CString(name.constPtr()));
  KyDbLayerTable* table = nullptr;
  if (database->getSymbolTable(table, KyDb::kForRead) != Qarn::eOk) return names;
  KyDbLayerTable::Iterator* iterator = nullptr;
  if (table->newIterator(iterator) == Qarn::eOk) {
    for (; !iterator->done(); iterator->step()) {
      KyDbLayerTableRecord* layer = nullptr;
      if (iterator->getRecord(layer, KyDb::kForRead) != Qarn::eOk) continue;
      addName(names, CString(layer->plotStyleNameConst()));
      layer->close();
    }
    delete iterator;
  }
  table->close();
  return names;
}

}  // namespace

CKyUiPlotStyleNamesComboBox::CKyUiPlotStyleNamesComboBox() = default;

CKyUiPlotStyleNamesComboBox::~CKyUiPlotStyleNamesComboBox() = default;

void CKyUiPlotStyleNamesComboBox::SetColorDependentMode(BOOL colorDependent) {
  m_colorDependent = colorDependent != FALSE;
  AddItems();
}

void CKyUiPlotStyleNamesComboBox::AddItems() {
  // The mode may be set before the window exists; the flag is kept, and PreSubclassWindow fills
  // the list by it later.
  if (!GetSafeHwnd()) return;
  ResetContent();
  if (m_colorDependent) {
    AddString(kydbGetReservedString(KyDb::kByColor, true));
    SetCurSel(0);
    EnableWindow(FALSE);
    return;
  }
  // Undoes the disabling left by an earlier color-dependent fill.
  EnableWindow(TRUE);
  KyDbHostApplicationServices* services = kydbHostApplicationServices();
  addNamedItems(services ? services->workingDatabase() : nullptr);
  AddOtherItem();
}

void CKyUiPlotStyleNamesComboBox::addNamedItems(KyDbDatabase* database) {
  AddString(kydbGetReservedString(KyDb::kByLayer, false));
  AddString(kydbGetReservedString(KyDb::kByBlock, false));
  for (const CString& name : drawingPlotStyleNames(database)) AddString(name);
}
