#pragma once

// The Text Options tab: text style, justification, height, rotation, width factor, oblique
// angle, mirroring, annotative scaling and the boundary width of the current record. It writes
// nothing itself: every committed change goes to the main dialog's change engine, which asks
// ValidateAll first.

#include <cstdint>

#include "eattedit/tabs/TextStyleScan.h"
#include "host/db/KyDbObjectId.h"
#include "host/ui/KyUiEdit.h"
#include "host/ui/VuUiComboBox.h"
#include "host/ui/VuUiQuickStartLink.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"
#include "host/win/AfxCtrls.h"

class CAttRcd;
class CEAttEdit;

// The tab's controls.
inline constexpr int kJustificationListId = 1014;
inline constexpr int kTextStyleListId = 1015;
inline constexpr int kWidthFactorLabelId = 1018;
inline constexpr int kObliqueLabelId = 1019;
inline constexpr int kWidthFactorEditId = 1020;
inline constexpr int kObliqueEditId = 1021;
inline constexpr int kHeightEditId = 1022;
inline constexpr int kBoundaryWidthEditId = 1023;
inline constexpr int kRotationEditId = 1024;
inline constexpr int kBackwardsCheckId = 1026;
inline constexpr int kUpsideDownCheckId = 1027;
inline constexpr int kAnnotativeCheckId = 1034;
inline constexpr int kBoundaryWidthLabelId = 1035;
inline constexpr int kAnnotativeHelpLinkId = 1036;

class CTextTab : public CKyUiTabChildDialog {
 public:
  CTextTab();
  ~CTextTab() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;

  // The drawing's text styles, once per dialog (TextTabRecord.cpp).
  void LoadTextStyles();
  // Fills every control from `pRecord`; the record's own values win over its style's.
  void ShowRecord(CAttRcd* pRecord);
  void SelectRecordStyle(CAttRcd* pRecord);
  void SelectRecordJustification(CAttRcd* pRecord);
  // What the style shown puts into the tab (TextTabStyle.cpp).
  void ApplyStyleDefaults();
  // The justification list for the current attribute's kind, keeping the selected index.
  void FillJustificationList();
  // The controls that only a single-line or only a multi-line attribute uses.
  void UpdateMTextControls();

  // The checks before the change engine writes the tab's values (TextTabChecks.cpp). A
  // refused value brings the tab forward with the offending control focused.
  bool ValidateAll();
  // A height is refused also when it is 0, which no text can take.
  bool ValidateHeight();
  bool ValidateWidthFactor();
  bool ValidateOblique();
  bool ValidateRotation();
  // Only a boundary width the user typed is held to the edit's range: an attribute's own width
  // (0 for no wrapping, or wider than the range) stays as it is.
  bool ValidateBoundaryWidth();
  bool ValidateJustification();

  void OnSelChangeTextStyle();
  void OnSelChangeJustification();
  void OnClickedMirror();
  void OnClickedAnnotative();
  void OnKillFocusEdit();
  void OnChangeHeight();
  void OnChangeRotation();
  void OnChangeWidthFactor();
  void OnChangeOblique();
  void OnChangeBoundaryWidth();

  CEAttEdit* m_pMainDialog;
  CComboBox m_justificationCombo;
  KyDbObjectId m_textStyleId;
  CButton m_backwardsCheck;
  CButton m_upsideDownCheck;
  CButton m_annotativeCheck;
  std::int32_t m_horzMode;
  std::int32_t m_vertMode;
  std::int32_t m_attachment;
  CKyUiNumericEdit m_widthFactorEdit;
  CKyUiNumericEdit m_heightEdit;
  CKyUiAngleEdit m_rotationEdit;
  CKyUiAngleEdit m_obliqueEdit;
  CKyUiSymbolComboBox m_textStyleCombo;
  CKyUiNumericEdit m_boundaryWidthEdit;
  CVuUiQuickStartLink m_annotativeHelpLink;
  bool m_annotativeLocked;
  bool m_validating;

 private:
  KyDbObjectId CurrentAttributeId() const;
  // The style the tab shows, and the table row of the selected justification (-1: none).
  StyleLookup LookUpShownStyle(TextStyleFacts& facts) const;
  StyleHeight ShownStyleHeight() const;
  int SelectedJustificationRow() const;
  void EnableHeightAndRotation(StyleHeight styleHeight);
  void ShowStyleContribution(const StyleContribution& contribution);
  void SetTextEdit(int bit);
  bool RefuseEdit(CEdit& edit);
  bool ValidateNumberEdit(CKyUiEdit& edit);
};
