#include "eattedit/tabs/TextTab.h"

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TabHelp.h"

// The Text Options tab as a window: its controls, the notifications that commit a change to
// the change engine, and the keys it takes before the framework does. Typing only marks the
// edit as typed in this session; the change is written when the edit loses the focus or Enter
// is pressed.

namespace {

constexpr const TCHAR* kAnnotativeHelpTopic = u"OverviewOfScalingAnnotations";

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation.
CTextTab::CTextTab()
    : CKyUiTabChildDialog(nullptr, nullptr),
      m_pMainDialog(nullptr),
      m_horzMode(0),
      m_vertMode(0),
      m_attachment(0),
      m_annotativeLocked(false),
      m_validating(false) {
  m_heightEdit.SetStyleMask(kHeightEditMask);
  m_rotationEdit.SetStyleMask(kRotationEditMask);
  m_widthFactorEdit.SetStyleMask(kWidthFactorEditMask);
  m_boundaryWidthEdit.SetStyleMask(kBoundaryWidthEditMask);
  m_obliqueEdit.SetStyleMask(kObliqueEditMask);
  m_widthFactorEdit.SetRange(kScaleEditLow, kScaleEditHigh);
  m_boundaryWidthEdit.SetRange(kScaleEditLow, kScaleEditHigh);
  m_annotativeHelpLink.SetHelpTopic(kAnnotativeHelpTopic);
  m_annotativeHelpLink.SetIconToRight();
  m_annotativeHelpLink.SetNoTextHyperlink();
}

CTextTab::~CTextTab() = default;

const AFX_MSGMAP* CTextTab::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map = messageMap<CTextTab, CKyUiTabChildDialog>(
      onCbnSelChange(kTextStyleListId, &CTextTab::OnSelChangeTextStyle),
      onCbnSelChange(kJustificationListId, &CTextTab::OnSelChangeJustification),
      onBnClicked(kBackwardsCheckId, &CTextTab::OnClickedMirror),
      onBnClicked(kUpsideDownCheckId, &CTextTab::OnClickedMirror),
      onBnClicked(kAnnotativeCheckId, &CTextTab::OnClickedAnnotative),
      onEnKillFocus(kWidthFactorEditId, &CTextTab::OnKillFocusEdit),
      onEnKillFocus(kObliqueEditId, &CTextTab::OnKillFocusEdit),
      onEnKillFocus(kHeightEditId, &CTextTab::OnKillFocusEdit),
      onEnKillFocus(kBoundaryWidthEditId, &CTextTab::OnKillFocusEdit),
      onEnKillFocus(kRotationEditId, &CTextTab::OnKillFocusEdit), onEnChange(kHeightEditId, &CTextTab::OnChangeHeight),
      onEnChange(kRotationEditId, &CTextTab::OnChangeRotation),
      onEnChange(kWidthFactorEditId, &CTextTab::OnChangeWidthFactor),
      onEnChange(kObliqueEditId, &CTextTab::OnChangeOblique),
      onEnChange(kBoundaryWidthEditId, &CTextTab::OnChangeBoundaryWidth));
  return &map;
}

const AFX_MSGMAP* CTextTab::GetMessageMap() const { return GetThisMessageMap(); }

void CTextTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kJustificationListId, m_justificationCombo);
  DDX_Control(dx, kRotationEditId, m_rotationEdit);
  DDX_Control(dx, kHeightEditId, m_heightEdit);
  DDX_Control(dx, kWidthFactorEditId, m_widthFactorEdit);
  DDX_Control(dx, kObliqueEditId, m_obliqueEdit);
  DDX_Control(dx, kTextStyleListId, m_textStyleCombo);
  DDX_Control(dx, kBackwardsCheckId, m_backwardsCheck);
  DDX_Control(dx, kUpsideDownCheckId, m_upsideDownCheck);
  DDX_Control(dx, kAnnotativeHelpLinkId, m_annotativeHelpLink);
  DDX_Control(dx, kBoundaryWidthEditId, m_boundaryWidthEdit);
  DDX_Control(dx, kAnnotativeCheckId, m_annotativeCheck);
}

BOOL CTextTab::OnInitDialog() {
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  m_annotativeHelpLink.SizeToContent();
  return TRUE;
}

void CTextTab::ShowDialogHelp() {
  if (CVuUiTabMainDialog* pMainDialog = GetMainDialog()) pMainDialog->ShowDialogHelp();
}

// Escape closes the dialog from any control of the tab, and the closing keeps the edit that
// loses the focus from writing what was typed. Enter in the four edits that commit on Enter is
// eaten even when nothing is written, so that it never reaches the dialog's OK.
BOOL CTextTab::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
    m_pMainDialog->m_closing = true;
    OnCancel();
    return TRUE;
  }
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    CWnd* pFocus = GetFocus();
    HWND focus = pFocus != nullptr ? pFocus->GetSafeHwnd() : nullptr;
    if (focus != nullptr && (focus == m_heightEdit.GetSafeHwnd() || focus == m_widthFactorEdit.GetSafeHwnd() ||
                             focus == m_obliqueEdit.GetSafeHwnd() || focus == m_rotationEdit.GetSafeHwnd())) {
      if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
      return TRUE;
    }
  }
  return CKyUiTabChildDialog::PreTranslateMessage(message);
}

void CTextTab::OnSelChangeTextStyle() {
  ApplyStyleDefaults();
  UpdateMTextControls();
  if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
}

// A picked justification governs the two edits by itself; the style's fixed height waits for
// the next style change or record.
void CTextTab::OnSelChangeJustification() {
  int row = SelectedJustificationRow();
  m_heightEdit.EnableWindow(HeightEnabledByRow(row) ? TRUE : FALSE);
  m_rotationEdit.EnableWindow(RotationEnabledByRow(row) ? TRUE : FALSE);
  if (ValidateJustification() && m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
}

void CTextTab::OnClickedMirror() {
  if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
}

// The annotative state is stored into the drawing by the record's save, so every click counts.
void CTextTab::OnClickedAnnotative() { m_pMainDialog->ApplyToDrawing(); }

// A check that moves the focus, or the dialog closing, must not write on the way.
void CTextTab::OnKillFocusEdit() {
  if (m_pMainDialog->m_closing || m_validating || m_pMainDialog->m_liveApply == 0) return;
  m_pMainDialog->ApplyToDrawing();
}

void CTextTab::SetTextEdit(int bit) {
  if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->m_textEdits |= bit;
}

void CTextTab::OnChangeHeight() { SetTextEdit(kTextEditHeight); }

void CTextTab::OnChangeRotation() { SetTextEdit(kTextEditRotation); }

void CTextTab::OnChangeWidthFactor() { SetTextEdit(kTextEditWidthFactor); }

void CTextTab::OnChangeOblique() { SetTextEdit(kTextEditOblique); }

void CTextTab::OnChangeBoundaryWidth() { SetTextEdit(kTextEditBoundaryWidth); }
