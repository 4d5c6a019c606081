#include "eattedit/session/winRoutesTextOptions.h"

#include <cstdint>

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyResultCodes.h"
#include "host/db/Units.h"

// The setters' results are not checked: a value the host refuses leaves that property as it
// was, and the others are still written.

namespace {

constexpr int kCurrentUnits = -1;

bool IsAlignedOrFit(KyDb::TextHorzMode mode) { return mode == KyDb::kTextAlign || mode == KyDb::kTextFit; }

// Left, aligned and fit texts on the baseline are placed by their start; the others by their
// alignment point.
bool PlacedByStart(const KyDbText& text) {
  bool byStart = text.horizontalMode() == KyDb::kTextLeft || IsAlignedOrFit(text.horizontalMode());
  return byStart && text.verticalMode() == KyDb::kTextBase;
}

// A multi-line text is placed by its attachment; the attribute's modes do not move it.
bool AttachmentDiffers(const KyDbAttribute& attribute, const CTextTab& textTab) {
  const KyDbMText* pMText = attribute.getMTextAttributeConst();
  return pMText != nullptr && pMText->attachment() != textTab.m_attachment;
}

bool StyleOrJustificationDiffers(const KyDbAttribute& attribute, const CTextTab& textTab) {
  return attribute.textStyle() != textTab.m_textStyleId || attribute.horizontalMode() != textTab.m_horzMode ||
         attribute.verticalMode() != textTab.m_vertMode || AttachmentDiffers(attribute, textTab);
}

// The multi-line text takes the attachment; the change engine lets the attribute take it over.
void WriteAttachment(KyDbAttribute& attribute, std::int32_t attachment) {
  KyDbMText* pMText = attribute.getMTextAttribute();
  if (pMText == nullptr) return;
  pMText->setAttachment(static_cast<KyDbMText::AttachmentPoint>(attachment));
  attribute.setMTextAttribute(pMText);
  delete pMText;
}

// An aligned or fit text keeps its start and the end of its old baseline; any other keeps the
// point that placed it before.
void WriteStyleAndJustification(KyDbAttribute& attribute, const CTextTab& textTab, const FitPoint& fitPoint) {
  KyGePoint3d reference = PlacedByStart(attribute) ? attribute.position() : attribute.alignmentPoint();
  attribute.setTextStyle(textTab.m_textStyleId);
  attribute.setHorizontalMode(static_cast<KyDb::TextHorzMode>(textTab.m_horzMode));
  attribute.setVerticalMode(static_cast<KyDb::TextVertMode>(textTab.m_vertMode));
  if (attribute.isMTextAttribute()) WriteAttachment(attribute, textTab.m_attachment);
  KyDb::TextHorzMode mode = attribute.horizontalMode();
  if (IsAlignedOrFit(mode)) {
    if (fitPoint.found) attribute.setAlignmentPoint(fitPoint.point);
  } else if (mode == KyDb::kTextLeft && attribute.verticalMode() == KyDb::kTextBase) {
    attribute.setPosition(reference);
  } else {
    attribute.setAlignmentPoint(reference);
  }
}

using Conversion = int (*)(const KyChar*, int, double*);

// The box's text in the current units; false, leaving `value` alone, when it is no number.
bool ReadBox(const CWnd& box, Conversion convert, double& value) {
  CString text;
  box.GetWindowText(text);
  return convert(text, kCurrentUnits, &value) == RTNORM;
}

// The multi-line text takes the width; the change engine lets the attribute take it over.
void WriteBoundaryWidth(KyDbAttribute& attribute, double width) {
  KyDbMText* pMText = attribute.getMTextAttribute();
  if (pMText == nullptr) return;
  pMText->setWidth(width);
  attribute.setMTextAttribute(pMText);
  delete pMText;
}

void WriteTypedValues(KyDbAttribute& attribute, const CTextTab& textTab, int textEdits) {
  bool multiLine = attribute.isMTextAttribute();
  double value = 0.0;
  if ((textEdits & kTextEditHeight) != 0 && ReadBox(textTab.m_heightEdit, kydbDisToF, value)) {
    attribute.setHeight(value);
  }
  if ((textEdits & kTextEditRotation) != 0 && ReadBox(textTab.m_rotationEdit, kydbAngToF, value)) {
    attribute.setRotation(value);
  }
  if (!multiLine && (textEdits & kTextEditWidthFactor) != 0 && ReadBox(textTab.m_widthFactorEdit, kydbDisToF, value)) {
    attribute.setWidthFactor(value);
  }
  if (!multiLine && (textEdits & kTextEditOblique) != 0 && ReadBox(textTab.m_obliqueEdit, kydbAngToF, value)) {
    attribute.setOblique(value);
  }
  if (multiLine && (textEdits & kTextEditBoundaryWidth) != 0 &&
      ReadBox(textTab.m_boundaryWidthEdit, kydbDisToF, value)) {
    WriteBoundaryWidth(attribute, value);
  }
}

}  // namespace

void WriteTextOptions(KyDbAttribute& attribute, const CTextTab& textTab, int textEdits, const FitPoint& fitPoint) {
  if (StyleOrJustificationDiffers(attribute, textTab)) WriteStyleAndJustification(attribute, textTab, fitPoint);
  WriteTypedValues(attribute, textTab, textEdits);
  // Mirroring is written every time; a multi-line text has none.
  if (!attribute.isMTextAttribute()) {
    attribute.mirrorInX(textTab.m_backwardsCheck.GetCheck() == BST_CHECKED);
    attribute.mirrorInY(textTab.m_upsideDownCheck.GetCheck() == BST_CHECKED);
  }
}
