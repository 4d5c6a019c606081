#include <cassert>
#include <map>

#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/LiveApplyPause.h"
#include "eattedit/tabs/AttTab.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"
#include "host/win/Dc.h"

// The attribute list: one row per record of the session (tag, prompt, value), the row's data
// being the record. The selection names the current record.

namespace {

constexpr const TCHAR* kSourceName = u"AttTab";
constexpr int kLineOpenReference = 208;

CAttRcd* RecordAt(const CObList& records, POSITION position) { return static_cast<CAttRcd*>(records.GetAt(position)); }

bool TagsMatch(const CAttRcd& record, const CString& tag) { return record.m_tag.CompareNoCase(tag) == 0; }

// Clears `flag` for the lifetime of the guard, whatever path leaves the fill.
class FillingGuard {
 public:
  explicit FillingGuard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FillingGuard() { m_flag = false; }
  FillingGuard(const FillingGuard&) = delete;
  FillingGuard& operator=(const FillingGuard&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

void CAttTab::FillAttributeList() {
  assert(m_pMainDialog != nullptr && "the main dialog links its tabs before filling");
  FillingGuard filling(m_filling);
  CEAttEdit& session = *m_pMainDialog;
  if (session.m_blockName.IsEmpty()) return;
  if (LoadRecords() != Qarn::eOk) {
    // The rows and the current record may name records that the load discarded.
    session.m_pCurrentRecord = nullptr;
    m_attList.DeleteAllItems();
    return;
  }
  MarkDuplicateTags();
  session.m_pCurrentRecord = nullptr;
  m_attList.DeleteAllItems();
  InsertRecordRows();
  if (session.m_records.GetCount() == 1) {
    SelectItem(0);
  } else {
    SelectByTag(session.m_pickedTag);
  }
  session.m_modified = false;
  if (SelectedRow() < 0) SelectItem(0);
  int row = SelectedRow();
  session.m_pCurrentRecord = row >= 0 ? reinterpret_cast<CAttRcd*>(m_attList.GetItemData(row)) : nullptr;
  if (TakeBlockColor()) UpdateValueLayout();
}

void CAttTab::InsertRecordRows() {
  const CObList& records = m_pMainDialog->m_records;
  int row = 0;
  for (POSITION position = records.GetHeadPosition(); position != nullptr; records.GetNext(position), ++row) {
    CAttRcd* pRecord = RecordAt(records, position);
    if (pRecord == nullptr) break;
    m_attList.InsertItem(LVIF_TEXT | LVIF_PARAM, row, pRecord->m_tag, 0, 0, 0, reinterpret_cast<LPARAM>(pRecord));
    m_attList.SetItemText(row, 1, pRecord->m_prompt);
    m_attList.SetItemText(row, 2, pRecord->m_value);
    m_attList.EnsureVisible(row, FALSE);
  }
}

// The ByBlock color that the Properties tab offers: the reference's own, or its layer's. False
// (after an alert) when the reference cannot be opened.
bool CAttTab::TakeBlockColor() {
  KyDbBlockReference* pReference = nullptr;
  Qarn::ErrorStatus es = kydbOpenKyDbObject(pReference, m_pMainDialog->m_blockRefId, KyDb::kForRead);
  if (es != Qarn::eOk) {
    return ShowStatusAlert(kSourceName, kLineOpenReference, es);
  }
  m_pMainDialog->m_blockColor = pReference->color();
  if (pReference->color().isByLayer()) {
    KyDbLayerTableRecord* pLayer = nullptr;
    if (kydbOpenKyDbObject(pLayer, pReference->layerId(), KyDb::kForRead) == Qarn::eOk) {
      m_pMainDialog->m_blockColor = pLayer->color();
      pLayer->close();
    }
  }
  CloseOrAbort(pReference->close());
  return true;
}

void CAttTab::SelectItem(int row) {
  m_attList.SetFocus();
  m_attList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  m_attList.EnsureVisible(row, FALSE);
}

void CAttTab::SelectByTag(const CString& tag) {
  if (tag.IsEmpty()) {
    SelectItem(0);
    return;
  }
  for (int row = 0; row < m_attList.GetItemCount(); ++row) {
    auto* pRecord = reinterpret_cast<CAttRcd*>(m_attList.GetItemData(row));
    if (pRecord == nullptr) return;
    if (TagsMatch(*pRecord, tag)) {
      SelectItem(row);
      return;
    }
  }
}

// Tags that differ only in case are duplicates. They are counted in one ordered pass, not by
// comparing every pair, since a block may hold a thousand attributes.
void CAttTab::MarkDuplicateTags() {
  const CObList& records = m_pMainDialog->m_records;
  auto noCaseLess = [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; };
  std::map<CString, int, decltype(noCaseLess)> counts(noCaseLess);
  for (POSITION position = records.GetHeadPosition(); position != nullptr; records.GetNext(position)) {
    CAttRcd* pRecord = RecordAt(records, position);
    if (pRecord == nullptr) break;
    ++counts[pRecord->m_tag];
  }
  for (POSITION position = records.GetHeadPosition(); position != nullptr; records.GetNext(position)) {
    CAttRcd* pRecord = RecordAt(records, position);
    if (pRecord == nullptr) return;
    pRecord->m_duplicateTag = counts[pRecord->m_tag] > 1 ? 1 : 0;
  }
}

int CAttTab::SelectedRow() const { return m_attList.GetNextItem(-1, LVNI_SELECTED); }

void CAttTab::OnItemChangedAttList(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* pChange = reinterpret_cast<NMLISTVIEW*>(header);
  if (m_filling || (pChange->uChanged & LVIF_STATE) == 0 || (pChange->uNewState & LVIS_SELECTED) == 0) return;
  CEAttEdit& session = *m_pMainDialog;
  if (pChange->iItem < 0) {
    session.m_pCurrentRecord = nullptr;
    return;
  }
  // A value typed a moment ago is written to its own attribute before another becomes current:
  // its delay would end with the next record's value in the box.
  FlushPendingValue();
  session.SaveCurrentRecord();
  {
    LiveApplyPause pause(session.m_liveApply);
    session.m_pCurrentRecord = reinterpret_cast<CAttRcd*>(m_attList.GetItemData(pChange->iItem));
    // The box takes the new record's layout first: a multi-line value is cut to the width of the
    // narrower box, whichever row was current before.
    UpdateValueLayout();
    session.ShowCurrentRecord();
  }
  if (session.m_pCurrentRecord != nullptr && session.m_pCurrentRecord->m_isMText == 0) {
    m_valueEdit.SetSel(0, -1);
    m_valueEdit.SetFocus();
  } else {
    m_attList.SetFocus();
  }
}

void CAttTab::MoveToNextRow() {
  CEAttEdit& session = *m_pMainDialog;
  int rows = m_attList.GetItemCount();
  int selected = SelectedRow();
  if (selected < 0) {
    session.m_pCurrentRecord = nullptr;
    return;
  }
  FlushPendingValue();
  session.SaveCurrentRecord();
  int next = selected + 1 < rows ? selected + 1 : 0;
  SelectItem(next);
  {
    LiveApplyPause pause(session.m_liveApply);
    session.m_pCurrentRecord = reinterpret_cast<CAttRcd*>(m_attList.GetItemData(next));
    session.ShowCurrentRecord();
  }
  if (session.m_pCurrentRecord != nullptr && session.m_pCurrentRecord->m_isMText == 0) {
    m_valueEdit.SetSel(0, -1);
    m_valueEdit.SetFocus();
  }
}

// Rows whose tag another row shares are drawn in red.
void CAttTab::OnCustomDrawAttList(NMHDR* header, LRESULT* result) {
  auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  *result = 0;
  if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *result = CDRF_NOTIFYITEMDRAW;
    return;
  }
  if (pDraw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return;
  auto* pRecord = reinterpret_cast<const CAttRcd*>(pDraw->nmcd.lItemlParam);
  bool duplicate = pRecord != nullptr && pRecord->m_duplicateTag != 0;
  pDraw->clrText = duplicate ? RGB(255, 0, 0) : GetSysColor(COLOR_WINDOWTEXT);
}
