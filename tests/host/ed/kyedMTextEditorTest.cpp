/*
 * Checks the interactive editing of a multi-line attribute, with the user's part played by a list
 * of prepared actions. The caller hands over a copy of the text, and the outcome is read from
 * three places: the returned flag, the contents of that copy, and what the input source recorded
 * as asked and refused. The second test covers arguments that must be turned down before the user
 * is asked at all.
 */
#include "host/ed/kyedMTextEditor.h"

#include <gtest/gtest.h>

#include "EditorTestDrawing.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/db/OpenObject.h"

namespace {

// Turns an attribute of the drawing into a multi-line one and returns the same id, so that the
// call can stand inside another. It uses EXPECT because googletest's ASSERT macros need a function
// that returns void.
KyDbObjectId makeMTextAttribute(KyDbObjectId attributeId) {
  KyDbAttribute* attribute = nullptr;
  EXPECT_EQ(kydbOpenObject(attribute, attributeId, KyDb::kForWrite), Qarn::eOk);
  KyDbMText mtext;
  mtext.setContents(u"Line one\\PLine two");
  EXPECT_EQ(attribute->setMTextAttribute(&mtext), Qarn::eOk);
  attribute->close();
  return attributeId;
}

ky::UserAction mtextResult(std::u16string text) {
  ky::UserAction action = actionOf(ky::ActionKind::MTextResult);
  action.text = std::move(text);
  return action;
}

TEST(kyedMTextEditorTest, OutcomeComesFromTheInputSource) {
  EditorTestDrawing drawing;
  KyDbObjectId attribute = makeMTextAttribute(drawing.nameAttribute);
  struct Case {
    ky::UserAction action;
    bool edited;
    bool refused;
  };
  const Case cases[] = {
      {mtextResult(u"New\\Pcontents"), true, false},
      {actionOf(ky::ActionKind::MTextCancel), false, false},
      {actionOf(ky::ActionKind::Escape), false, false},
      {actionOf(ky::ActionKind::PickNothing), false, true},
  };
  for (const Case& c : cases) {
    // A fresh source for each case keeps the asked and refused records from adding up across
    // cases.
    ListedInput input;
    input.add(c.action);
    KyDbMText copy;
    copy.setContents(u"Line one\\PLine two");
    EXPECT_EQ(kyEditMTextAttributeInteractive(&copy, attribute, false), c.edited);
    EXPECT_EQ(std::u16string(copy.contentsConst()), c.edited ? u"New\\Pcontents" : u"Line one\\PLine two");
    EXPECT_EQ(input.refused.size(), c.refused ? 1u : 0u);
    // One question is asked per call, whether it is answered, cancelled or refused.
    EXPECT_EQ(input.asked, std::vector<ky::Waiting>{ky::Waiting::MTextEditor});
  }
}

TEST(kyedMTextEditorTest, NotAMultiLineAttributeAsksNobody) {
  EditorTestDrawing drawing;
  ListedInput input;
  input.add(mtextResult(u"ignored"));
  KyDbMText copy;
  EXPECT_FALSE(kyEditMTextAttributeInteractive(&copy, drawing.numberAttribute, false));
  EXPECT_FALSE(kyEditMTextAttributeInteractive(&copy, drawing.line, false));
  // The attribute is a proper multi-line one here, so the null copy is the sole reason for the
  // refusal.
  EXPECT_FALSE(kyEditMTextAttributeInteractive(nullptr, makeMTextAttribute(drawing.nameAttribute), false));
  EXPECT_TRUE(input.asked.empty());
  EXPECT_EQ(std::u16string(copy.contentsConst()), u"");
}

}  // namespace
