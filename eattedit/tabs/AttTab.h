#pragma once

// The Attribute tab: the list of the block's editable attributes and the value box. It loads
// the block's attributes into the session's records.

#include "host/db/Qarn.h"
#include "host/ui/KyFdUiEdit.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxListCtrl.h"
#include "host/win/CRect.h"
#include "host/win/CString.h"

class CAttRcd;
class CDC;
class CEAttEdit;
class KyDbField;

// The tab's controls.
inline constexpr int kAttListId = 1001;
inline constexpr int kValueEditId = 1029;
inline constexpr int kEditMTextId = 1033;

// The value box's delay timer: a typed value is written once the box has gone this long
// without a change.
inline constexpr UINT_PTR kValueTimerId = 1;
inline constexpr UINT kValueApplyDelay = 350;

class CAttTab : public CKyUiTabChildDialog {
 public:
  CAttTab();
  // Deletes the field shown for a multi-line value.
  ~CAttTab() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;
  // The box's shown field takes what the box holds before the dialog closes.
  void OnMainDialogCancel() override;
  void OnMainDialogOK() override;

  // Replaces the session's records with those of its block reference, prompts included.
  Qarn::ErrorStatus LoadRecords();

  // Loads the records, rebuilds the list, selects the picked tag's row and makes its record
  // current (AttTabList.cpp).
  void FillAttributeList();
  // Focuses the list, selects `row` and scrolls it fully into view.
  void SelectItem(int row);
  // Selects the first row whose tag equals `tag` ignoring case; row 0 for an empty tag.
  void SelectByTag(const CString& tag);
  // Marks every record whose tag another record shares, ignoring case.
  void MarkDuplicateTags();
  // Inserts one row per record, in list order.
  void InsertRecordRows();
  // The selected row, or -1.
  int SelectedRow() const;
  // Switches the value box and the button beside it between the single-line layout and the
  // narrower, read-only multi-line one (AttTabValueLayout.cpp).
  void UpdateValueLayout();

  void OnItemChangedAttList(NMHDR* header, LRESULT* result);
  void OnCustomDrawAttList(NMHDR* header, LRESULT* result);

  // The delayed writing of typed values (AttTabValue.cpp).
  void OnChangeValue();
  void OnValueTimer(UINT_PTR timerId);
  // Writes a waiting value at once.
  void FlushPendingValue();

  // A multi-line value: shown without its formatting, cut to the box, and edited in place in
  // the drawing (AttTabMText.cpp).
  void ShowMTextValue(CAttRcd* pRecord);
  // Shortens `text` with "..." until it is at most `width` pixels wide; true when it did.
  static bool FitTextToWidth(CDC* pDC, CString& text, int width);
  void OnClickedEditMText();

  CEAttEdit* m_pMainDialog;
  CListCtrl m_attList;
  CKyFdUiEdit m_valueEdit;
  // What the box shows of a multi-line value's field; owned by the tab, in no database.
  KyDbField* m_pShownField;
  bool m_filling;
  bool m_valuePending;

 private:
  bool TakeBlockColor();
  // Enter in the list or the value box: the value is written and the next row becomes current.
  void MoveToNextRow();
  void PlaceValueBox(CRect screenRect);
};
