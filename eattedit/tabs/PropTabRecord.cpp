#include "eattedit/records/AttRcd.h"
#include "eattedit/session/winRoutesColor.h"
#include "eattedit/tabs/PropTab.h"

// The Properties tab and the current record: the record's five properties become the tab's,
// and the lists show them.

namespace {

void SelectNamed(CComboBox& list, const CString& name) {
  int found = list.FindStringExact(-1, name);
  if (found >= 0) list.SetCurSel(found);
}

// The entry holding `color`, added to the recently used colors when the list has none.
int EntryOfColor(KyEAttEditColorComboBox& list, const KyCmColor& color) {
  for (int entry = 0; entry < list.GetCount(); ++entry) {
    list.SetCurSel(entry);
    KyCmColor listed;
    if (SelectedListColor(list, listed) && listed == color) return entry;
  }
  return list.AddColorToMRU(color);
}

}  // namespace

void CPropTab::ShowRecord(const CAttRcd* pRecord) {
  if (pRecord == nullptr) return;
  m_layerName = pRecord->m_layer;
  m_linetypeName = pRecord->m_linetype;
  m_plotStyleName = pRecord->m_plotStyle;
  m_lineWeight = pRecord->m_entityLineWeight;
  m_colorCombo.AddItems();
  m_colorCombo.SetCurSel(EntryOfColor(m_colorCombo, pRecord->m_entityColor));
  if (!SelectedListColor(m_colorCombo, m_color)) m_color = pRecord->m_entityColor;
  SelectNamed(m_layerCombo, m_layerName);
  SelectNamed(m_linetypeCombo, m_linetypeName);
}
