/*
 * Drives the editor dialog without user input: a test sets the tab's controls and the dialog's
 * fields, calls ApplyToDrawing, and compares the attribute before and after. State before the
 * dialog opens and after it closes is read by opening the attribute directly, while state during
 * the session is read through the dialog's transaction. Each run ends with Cancel, so the next
 * case starts from an attribute without the dialog's changes. What PlaceTitle writes happens
 * outside the dialog and therefore stays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextOptionRules.h"
#include "host/db/EntityCoordinates.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/ed/kyedEntGet.h"
#include "host/ed/kyedEntityName.h"
#include "host/ed/kyedGeometry.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

// The Text Options tab's values written by the change engine into TITLE (101, "Site plan",
// left-justified at 5,45) and NOTES (106, multi-line) of tests/fixtures/session/editor.dxf.

namespace {

// Dialog control ids, needed by Bound to attach a control that has no window yet.
constexpr int kHeightId = 1022;
constexpr int kWidthFactorId = 1020;
constexpr int kBoundaryWidthId = 1023;
constexpr int kBackwardsId = 1026;
constexpr int kUpsideDownId = 1027;

// A snapshot by value, so it stays usable after the attribute is closed or changed. For
// single-line text mtextWidth keeps its 0, which lets the same comparison run on both kinds of
// text.
struct Placement {
  KyDbObjectId style;
  KyGePoint3d position;
  KyGePoint3d alignment;
  double rotation = 0.0;
  double height = 0.0;
  double widthFactor = 0.0;
  bool backwards = false;
  bool upsideDown = false;
  double mtextWidth = 0.0;
};

Placement PlacementOf(const KyDbAttribute& attribute) {
  // The initializers follow the order of the fields in Placement, so reordering the fields means
  // reordering these. The last field is left to its default and filled in below.
  Placement placement{attribute.textStyle(),     attribute.position(),     attribute.alignmentPoint(),
                      attribute.rotation(),      attribute.height(),       attribute.widthFactor(),
                      attribute.isMirroredInX(), attribute.isMirroredInY()};
  if (const KyDbMText* pMText = attribute.getMTextAttributeConst()) placement.mtextWidth = pMText->width();
  return placement;
}

// Read through the dialog's transaction, which holds what it wrote.
Placement Written(CEAttEdit& dialog, KyDbObjectId id) {
  KyDbObject* pObject = nullptr;
  EXPECT_EQ(dialog.m_pTransaction->getObject(pObject, id, KyDb::kForRead), Qarn::eOk);
  // The object belongs to the transaction and is not closed here, unlike the attributes that the
  // other helpers open themselves.
  return PlacementOf(*KyDbAttribute::cast(pObject));
}

// The right end of the text's baseline, from the host's text box of its property list.
KyGePoint3d BaselineEndByTextBox(KyDbObjectId id) {
  ads_name name;
  kydbGetAdsName(name, id);
  resbuf* pList = kydbEntGet(name);
  ads_point lowerLeft, upperRight;
  // The box is measured relative to the text's own start and without its rotation, so its right
  // edge is the length along the baseline.
  EXPECT_EQ(kyedTextBox(pList, lowerLeft, upperRight), RTNORM);
  // The list belongs to the caller once it is returned, and the box has already been copied into
  // the two points.
  kyedRelRb(pList);
  KyDbAttribute* pAttribute = nullptr;
  EXPECT_EQ(kydbOpenKyDbObject(pAttribute, id, KyDb::kForRead), Qarn::eOk);
  KyGePoint3d start = pAttribute->position();
  // The rotation is measured in the plane of the text, so it has to be turned into a world
  // direction through the normal before it can be added to the start.
  KyGeVector3d along = ky::db::Ecs(pAttribute->normal()).direction(pAttribute->rotation());
  pAttribute->close();
  // With start 5,45, normal Z, rotation 30° and a length of 10, the end is about 13.66,50.
  return {start.x + upperRight[0] * along.x, start.y + upperRight[0] * along.y, start.z + upperRight[0] * along.z};
}

void ExpectNear(const KyGePoint3d& actual, const KyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// The tab's controls, bound here when the tab itself has not bound them.
template <class Control>
Control& Bound(Control& control, int id, CTextTab& tab) {
  // A control that already has a window is left as it is, so calling this repeatedly is harmless
  // to the binding.
  if (control.GetSafeHwnd() == nullptr) control.SubclassDlgItem(id, &tab);
  return control;
}

// Adds the multi-line NOTES attribute to the fixture's TITLE, together with helpers to prepare,
// apply and read back text options.
class TextOptionsTest : public EditorDialogTest {
 protected:
  TextOptionsTest() { Database().getKyDbObjectId(m_notesId, false, KyDbHandle(0x106)); }

  // The result of the lookup is not checked: for a name the table lacks, the id is whatever getAt
  // leaves in it.
  KyDbObjectId StyleNamed(const KyChar* name) {
    KyDbTextStyleTable* pTable = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(pTable, Database().textStyleTableId(), KyDb::kForRead), Qarn::eOk);
    KyDbObjectId id;
    pTable->getAt(name, id);
    pTable->close();
    return id;
  }

  // TITLE justified, turned and tilted before the editor opens.
  void PlaceTitle(KyDb::TextHorzMode horizontal, KyDb::TextVertMode vertical, double rotation,
                  const KyGeVector3d& normal) {
    KyDbAttribute* pAttribute = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pAttribute, m_titleId, KyDb::kForWrite), Qarn::eOk);
    pAttribute->setNormal(normal);
    pAttribute->setRotation(rotation);
    pAttribute->setHorizontalMode(horizontal);
    pAttribute->setVerticalMode(vertical);
    // The current start becomes the alignment point. The adjustment comes last because it works
    // from the normal, rotation, modes and point set above.
    pAttribute->setAlignmentPoint(pAttribute->position());
    pAttribute->adjustAlignment(nullptr);
    pAttribute->close();
  }

  // Opens the attribute outside the dialog's transaction. Besides the starting state, it is used
  // after Cancel to show that the position has been restored.
  Placement Before(KyDbObjectId id) {
    KyDbAttribute* pAttribute = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(pAttribute, id, KyDb::kForRead), Qarn::eOk);
    Placement placement = PlacementOf(*pAttribute);
    pAttribute->close();
    return placement;
  }

  // Matches by object id rather than tag, and gives null when the list has no record for that id.
  static CAttRcd* RecordOf(CEAttEdit& dialog, KyDbObjectId id) {
    for (POSITION position = dialog.m_records.GetHeadPosition(); position != nullptr;) {
      auto* pRecord = static_cast<CAttRcd*>(dialog.m_records.GetNext(position));
      if (pRecord->m_attributeId == id) return pRecord;
    }
    return nullptr;
  }

  // The tab shows `style` and the justification; the engine writes it into `id`.
  static void ApplyTextOptions(CEAttEdit& dialog, KyDbObjectId id, KyDbObjectId style, int horizontal, int vertical) {
    // Record, tab, style and justification all have to be in place before ApplyToDrawing, which
    // takes no arguments and works from the dialog's state.
    dialog.m_pCurrentRecord = RecordOf(dialog, id);
    dialog.m_activeTab = kApplyTextOptions;
    dialog.m_textTab.m_textStyleId = style;
    // The check before the write takes the justification from the list's selection.
    dialog.m_textTab.m_justificationCombo.SetCurSel(
        RecordJustificationIndex(JustificationList::SingleLine, horizontal, vertical, 0));
    dialog.ApplyToDrawing();
  }

  KyDbObjectId m_notesId;
};

// The text stays where it was when its justification or style changes, whichever way it turns
// and whatever plane it lies in:
// a left text becomes centred on its old start, a centred one becomes aligned between its start
// and the end of its old baseline, a right-justified one keeps its alignment point.
TEST_F(TextOptionsTest, TextKeepsItsPlaceWhenStyleOrJustificationChanges) {
  // Names which points of the old placement must be found again in the new one, and in which role.
  enum class Kept { StartAsAlignment, StartAndBaselineEnd, Alignment };
  struct Case {
    const char* name;
    KyDb::TextHorzMode fromHorizontal;
    KyDb::TextVertMode fromVertical;
    const KyChar* toStyle;
    KyDb::TextHorzMode toHorizontal;
    KyDb::TextVertMode toVertical;
    Kept kept;
  };
  // The first two cases change the justification under the Standard style. The third keeps
  // right-justified baseline text and changes only the style, so a different text width must move
  // the start and not the alignment point.
  const Case kCases[] = {
      {"left to middle center", KyDb::kTextLeft, KyDb::kTextBase, u"Standard", KyDb::kTextCenter, KyDb::kTextVertMid,
       Kept::StartAsAlignment},
      {"middle center to aligned", KyDb::kTextCenter, KyDb::kTextVertMid, u"Standard", KyDb::kTextAlign,
       KyDb::kTextBase, Kept::StartAndBaselineEnd},
      {"style of a right-justified text", KyDb::kTextRight, KyDb::kTextBase, u"NARROW", KyDb::kTextRight,
       KyDb::kTextBase, Kept::Alignment},
  };
  struct Orientation {
    double rotation;
    KyGeVector3d normal;
  };
  // Rotation and plane are varied separately and then together, so an error that shows only when
  // both apply is caught too. The tilted normal has unit length.
  const Orientation kOrientations[] = {
      {0.0, KyGeVector3d::kZAxis},
      {std::numbers::pi / 6, KyGeVector3d::kZAxis},
      {0.0, {0.0, 0.0, -1.0}},
      {std::numbers::pi / 6, {0.6, 0.0, 0.8}},
  };
  for (const Case& c : kCases) {
    for (const Orientation& o : kOrientations) {
      double rotation = o.rotation;
      SCOPED_TRACE(std::string(c.name) + ", rotation " + std::to_string(rotation) + ", normal " +
                   std::to_string(o.normal.x) + "," + std::to_string(o.normal.z));
      // Each call takes the current start as the new alignment point, so the text may wander from
      // one round to the next. The expected points are therefore read afresh after it, not written
      // as constants.
      PlaceTitle(c.fromHorizontal, c.fromVertical, rotation, o.normal);
      Placement before = Before(m_titleId);
      // Measured before the dialog opens, because the new justification and style replace the
      // properties that this length comes from.
      KyGePoint3d baselineEnd = BaselineEndByTextBox(m_titleId);
      KyDbObjectId style = StyleNamed(c.toStyle);
      Run({[&] {
        CEAttEdit& dialog = OpenDialog();
        ApplyTextOptions(dialog, m_titleId, style, c.toHorizontal, c.toVertical);
        Placement after = Written(dialog, m_titleId);
        EXPECT_EQ(after.style, style);
        switch (c.kept) {
          case Kept::StartAsAlignment:
            // Left text has its reference at the start. Once centred, that same point is the
            // alignment point, and the start itself is free to move.
            ExpectNear(after.alignment, before.position);
            break;
          case Kept::StartAndBaselineEnd:
            ExpectNear(after.position, before.position);
            // Aligned text is stretched between two points. Taking the old baseline's ends for
            // them keeps the direction, which is why the rotation must also come out unchanged.
            ExpectNear(after.alignment, baselineEnd);
            EXPECT_NEAR(after.rotation, rotation, 1e-9);
            break;
          case Kept::Alignment:
            ExpectNear(after.alignment, before.alignment);
            break;
        }
        EXPECT_TRUE(dialog.GetDlgItem(kApplyButtonId)->IsWindowEnabled());
        return Click(IDCANCEL);
      }});
      // Cancel must undo the write, so the start is again the one recorded before the dialog
      // opened.
      ExpectNear(Before(m_titleId).position, before.position);
    }
  }
}

// Only the boxes the user typed in are written; a multi-line text takes the boundary width but
// no width factor and no mirroring, a single-line one the reverse.
TEST_F(TextOptionsTest, TypedValuesAndMirroringFollowTheKindOfText) {
  struct Case {
    const char* name;
    bool multiLine;
    bool typed;
  };
  const Case kCases[] = {
      {"single-line, every box typed", false, true},
      {"single-line, nothing typed", false, false},
      {"multi-line, every box typed", true, true},
      {"multi-line, nothing typed", true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The kind of text is chosen by attribute: NOTES for the multi-line cases, TITLE for the
    // single-line ones.
    KyDbObjectId id = c.multiLine ? m_notesId : m_titleId;
    Placement before = Before(id);
    Run({[&] {
      CEAttEdit& dialog = OpenDialog();
      CTextTab& tab = dialog.m_textTab;
      Bound(tab.m_heightEdit, kHeightId, tab).SetWindowText(u"4");
      Bound(tab.m_widthFactorEdit, kWidthFactorId, tab).SetWindowText(u"2");
      Bound(tab.m_boundaryWidthEdit, kBoundaryWidthId, tab).SetWindowText(u"75");
      Bound(tab.m_backwardsCheck, kBackwardsId, tab).SetCheck(BST_CHECKED);
      Bound(tab.m_upsideDownCheck, kUpsideDownId, tab).SetCheck(BST_CHECKED);
      // Assigned after the boxes are filled, because setting a box's text can itself mark it as
      // typed. This replaces such marks, so the untyped cases really have none.
      dialog.m_textEdits = c.typed ? kTextEditHeight | kTextEditWidthFactor | kTextEditBoundaryWidth : 0;
      // The attribute's own style and left baseline modes are passed, leaving the typed values and
      // the mirroring as the changes under test.
      ApplyTextOptions(dialog, id, before.style, 0, 0);
      Placement after = Written(dialog, id);
      EXPECT_DOUBLE_EQ(after.height, c.typed ? 4.0 : before.height);
      // Typing 2 gives a factor of 2 on TITLE but leaves that of NOTES alone. The boundary width
      // works the other way round: 75 reaches NOTES, while TITLE stays at 0.
      EXPECT_DOUBLE_EQ(after.widthFactor, c.typed && !c.multiLine ? 2.0 : before.widthFactor);
      EXPECT_DOUBLE_EQ(after.mtextWidth, c.typed && c.multiLine ? 75.0 : before.mtextWidth);
      // Mirroring does not depend on the typed marks: the checked boxes reach single-line text
      // even when no edit is marked.
      EXPECT_EQ(after.backwards, !c.multiLine);
      EXPECT_EQ(after.upsideDown, !c.multiLine);
      return Click(IDCANCEL);
    }});
  }
}

}  // namespace
