#pragma once

// One run of the attribute editor: the main dialog, the block reference it edits, the records
// of its editable attributes, and the flags through which the tabs and the change engine agree
// on when a control change is written into the drawing, inside a transaction of the current
// document.

#include "eattedit/tabs/AttTab.h"
#include "eattedit/tabs/PropTab.h"
#include "eattedit/tabs/TextTab.h"
#include "host/db/KyCmColor.h"
#include "host/db/KyDbObjectId.h"
#include "host/db/Qarn.h"
#include "host/ui/VuUiOwnerDrawButton.h"
#include "host/ui/VuUiTab.h"
#include "host/ui/VuUiTabMainDialog.h"
#include "host/win/CObject.h"
#include "host/win/CString.h"

class CAttRcd;
class KyDbTransaction;
class KyDbTransactionManager;

// The current document's transaction manager; null without a current document.
KyDbTransactionManager* CurrentTransactionManager();

// What the change engine writes, by active tab (m_activeTab).
constexpr int kApplyValue = 0;
constexpr int kApplyTextOptions = 1;
constexpr int kApplyProperties = 2;

// The text options the user typed in this session (m_textEdits).
constexpr int kTextEditHeight = 1;
constexpr int kTextEditRotation = 2;
constexpr int kTextEditWidthFactor = 4;
constexpr int kTextEditOblique = 8;
constexpr int kTextEditBoundaryWidth = 16;

// The main dialog's controls.
inline constexpr int kTabControlId = 1023;
inline constexpr int kBlockNameId = 1025;
inline constexpr int kCurrentTagId = 1026;
inline constexpr int kApplyButtonId = 1031;
inline constexpr int kSelectButtonId = 1032;
inline constexpr int kHelpButtonId = 57670;

// Whether discarding the field edits also frees the records' field objects.
enum class FieldRelease { Keep, Release };

class CEAttEdit : public CKyUiTabMainDialog {
 public:
  CEAttEdit();
  ~CEAttEdit() override;

  // The transaction bracket on the current document's transaction manager. End and abort act
  // only on the transaction this session began, so that a second end or abort never reaches
  // a transaction of someone else.
  Qarn::ErrorStatus BeginTransaction();
  Qarn::ErrorStatus EndTransaction();
  Qarn::ErrorStatus AbortTransaction();

  // The dialog (EAttEditDialog.cpp, EAttEditButtons.cpp, EAttEditSelectBlock.cpp).
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void ShowDialogHelp() override;
  int OnCreate(LPCREATESTRUCT create);
  void OnClose();
  void OnApply();
  void OnSelectBlock();
  void OnSelChangeTab(NMHDR* header, LRESULT* result);

  // Writes the active tab's values into the current record's attribute (winRoutesChange.cpp).
  void ApplyToDrawing();
  // Notes whether something was written since the dialog opened or the last Apply; Apply is
  // enabled exactly while it was.
  void SetModified(bool modified);

  // Between the tabs and the current record (winRoutesRecord.cpp, winRoutesRecordSave.cpp).
  void ShowCurrentRecord();
  void SaveCurrentRecord();
  // Writes the current record's annotative flag into its attribute (winRoutesAnnotative.cpp).
  void ApplyAnnotative();

  // The records' working and source fields at Apply, OK, Cancel and Select block
  // (winRoutesFields.cpp).
  void ApplyFieldEdits();
  void CommitFields();
  void ReattachSourceFields();
  void DiscardFieldEdits(FieldRelease release);

  KyDbObjectId m_blockRefId;
  CString m_blockName;
  CString m_pickedTag;
  CAttRcd* m_pCurrentRecord;
  KyCmColor m_blockColor;
  bool m_modified;
  int m_liveApply;
  int m_textEdits;
  int m_activeTab;
  bool m_closing;
  CVuUiTab m_tabCtrl;
  CKyUiSelectButton m_selectButton;
  CAttTab m_attTab;
  CTextTab m_textTab;
  CPropTab m_propTab;
  KyDbTransaction* m_pTransaction;
  CObList m_records;

 private:
  void AddTabs();
  void RegisterResizeTables();
  void LinkTabs();
  void PrepareValueBox();
  bool TextOptionsAreValid();
  void StoreValue(CAttRcd& record);
  void RewriteRecordRow(const CAttRcd& record);
  bool SettlePendingChanges(bool& answeredNo);
  void RebuildAttributeList();
  void ReloadBlock();
  bool IsOverButton(int buttonId, POINT screenPoint) const;
};
