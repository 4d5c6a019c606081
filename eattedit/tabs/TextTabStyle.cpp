#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextOptionNumbers.h"
#include "eattedit/tabs/TextTab.h"

// What the style the tab shows puts into it. The style shown is the selected entry's. With no
// entry selected it is the record's own style: a record whose style the list leaves out (an
// externally referenced or shape-file style) keeps that style until the user picks another,
// instead of taking the first listed one on its next write.

namespace {

BOOL AsBool(bool value) { return value ? TRUE : FALSE; }

}  // namespace

StyleLookup CTextTab::LookUpShownStyle(TextStyleFacts& facts) const {
  int selected = m_textStyleCombo.GetCurSel();
  bool ownStyle = selected == CB_ERR && !m_textStyleId.isNull();
  // Before any record is shown, the first entry stands for the list.
  CString name = ownStyle ? CString() : m_textStyleCombo.GetLBString(selected == CB_ERR ? 0 : selected);
  StyleLookup lookup = FindOfferedTextStyle(name, facts);
  if (lookup == StyleLookup::NotFound && ownStyle) lookup = ReadTextStyle(m_textStyleId, facts);
  return lookup;
}

StyleHeight CTextTab::ShownStyleHeight() const {
  TextStyleFacts facts;
  if (LookUpShownStyle(facts) != StyleLookup::Found) return StyleHeight::Free;
  return ContributionOf(facts, AnnotativeLock::Free).fixedHeight ? StyleHeight::Fixed : StyleHeight::Free;
}

// The two kinds of list differ in length, so the list itself tells which rows it holds.
int CTextTab::SelectedJustificationRow() const {
  JustificationList list = m_justificationCombo.GetCount() == JustificationListSize(JustificationList::MultiLine)
                               ? JustificationList::MultiLine
                               : JustificationList::SingleLine;
  return JustificationRow(list, m_justificationCombo.GetCurSel());
}

void CTextTab::EnableHeightAndRotation(StyleHeight styleHeight) {
  int row = SelectedJustificationRow();
  m_heightEdit.EnableWindow(AsBool(HeightEnabled(styleHeight, row)));
  m_rotationEdit.EnableWindow(AsBool(RotationEnabledByRow(row)));
}

void CTextTab::ShowStyleContribution(const StyleContribution& contribution) {
  if (contribution.fixedHeight) m_heightEdit.SetWindowText(DistanceText(*contribution.fixedHeight));
  m_obliqueEdit.SetWindowText(AngleText(contribution.oblique));
  m_widthFactorEdit.SetWindowText(DistanceText(contribution.widthFactor));
  m_backwardsCheck.SetCheck(contribution.backwards ? BST_CHECKED : BST_UNCHECKED);
  m_upsideDownCheck.SetCheck(contribution.upsideDown ? BST_CHECKED : BST_UNCHECKED);
  if (contribution.annotative) {
    m_annotativeCheck.SetCheck(*contribution.annotative ? BST_CHECKED : BST_UNCHECKED);
    m_annotativeCheck.EnableWindow(TRUE);
  }
}

// The mirror check boxes' enabled state is UpdateMTextControls', which every caller runs next.
void CTextTab::ApplyStyleDefaults() {
  FillJustificationList();
  TextStyleFacts facts;
  StyleLookup lookup = LookUpShownStyle(facts);
  if (lookup == StyleLookup::TableUnreadable) return;
  StyleHeight styleHeight = StyleHeight::Free;
  if (lookup == StyleLookup::Found) {
    StyleContribution contribution =
        ContributionOf(facts, m_annotativeLocked ? AnnotativeLock::Locked : AnnotativeLock::Free);
    ShowStyleContribution(contribution);
    m_textStyleId = facts.id;
    if (contribution.fixedHeight) styleHeight = StyleHeight::Fixed;
  }
  m_heightEdit.EnableWindow(AsBool(HeightEnabled(styleHeight, SelectedJustificationRow())));
}
