/*
 * Builds a small drawing in memory and checks how entity properties read back as script text,
 * which handles exist, how block references are dumped, and which entity an edit request leads to.
 * SetUp fills the database before each test and leaves the ids of the reference and its two
 * attributes in the fixture. The tests turn those ids into handles, since the reader functions
 * look entities up by handle. Objects are closed once the set-up is done with them, the reference
 * last because both attributes are appended to it first.
 */
#include "host/shell/EntityReader.h"

#include <gtest/gtest.h>

#include <numbers>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbMText.h"
#include "host/db/OpenObject.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

// A block reference in model space with a single-line and a multi-line attribute.
class SmallDrawing : public ::testing::Test {
 protected:
  // Each step gives the next what it needs: the id of the block record goes into the reference,
  // and the reference stays open to receive the attributes. A failed ASSERT_EQ leaves SetUp at
  // once and GoogleTest then skips the test body, so no test reads a half-built drawing.
  void SetUp() override {
    KyDbBlockTable* blocks = nullptr;
    ASSERT_EQ(m_database.getSymbolTable(blocks, KyDb::kForWrite), Qarn::eOk);
    auto* block = new KyDbBlockTableRecord();
    block->setName(u"TITLEBLOCK");
    KyDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, block), Qarn::eOk);
    block->close();
    blocks->close();

    KyDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(kydbOpenObject(space, m_database.modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
    // No color or layer is set on the reference, so the table below expects bylayer and 0 for it.
    auto* reference = new KyDbBlockReference(KyGePoint3d{10, 20, 0}, blockId);
    ASSERT_EQ(space->appendKyDbEntity(m_reference, reference), Qarn::eOk);
    space->close();

    auto* title = new KyDbAttribute();
    title->setTag(u"TITLE");
    // The quotes show that a value is read back as it is, without escapes.
    title->setTextString(u"Site \"plan\"");
    title->setHeight(2.5);
    // Set in radians but read back in degrees: pi / 2 gives 90.
    title->setRotation(std::numbers::pi / 2);
    title->setWidthFactor(0.8);
    title->setPosition(KyGePoint3d{1, 2, 0});
    // Read back as the property backwards.
    title->mirrorInX(true);
    title->setInvisible(true);
    // A color set by its components reads back as 0,128,255, while the color index given to the
    // other attribute reads back as plain 1.
    KyCmColor color;
    color.setRGB(0, 128, 255);
    title->setColor(color);
    ASSERT_EQ(reference->appendAttribute(m_title, title), Qarn::eOk);
    title->close();

    // Height, rotation, width factor and position get no call of their own here, unlike those of
    // the first attribute.
    auto* notes = new KyDbAttribute();
    notes->setTag(u"NOTES");
    KyDbMText contents;
    // The stored text is One\PTwo with one backslash, and the value row expects the code \P
    // unchanged, not turned into a line break.
    contents.setContents(u"One\\PTwo");
    contents.setWidth(60);
    contents.setAttachment(KyDbMText::kMiddleCenter);
    notes->setMTextAttribute(&contents);
    notes->setColorIndex(1);
    ASSERT_EQ(reference->appendAttribute(m_notes, notes), Qarn::eOk);
    notes->close();
    reference->close();
  }

  // Folds both outcomes into one string, the value as UTF-8 or the reason in parentheses, so that
  // one table can hold values and refusals. The property must be a name that findProperty knows,
  // because its result is used directly.
  std::string read(KyDbObjectId id, const char* property) {
    PropertyReading reading = readEntityProperty(m_database, id.handle().value(), findProperty(property)->property);
    return reading.value ? toUtf8(*reading.value) : "(" + reading.missing + ")";
  }

  // A failed open ends only this helper; the calling test goes on with the failure recorded.
  void erase(KyDbObjectId id) {
    KyDbObject* object = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(object, id, KyDb::kForWrite), Qarn::eOk);
    EXPECT_EQ(object->erase(true), Qarn::eOk);
    object->close();
  }

  KyDbDatabase m_database{true};
  KyDbObjectId m_reference, m_title, m_notes;
};

TEST_F(SmallDrawing, WritesPropertiesAsScriptsWriteThem) {
  // The last three columns are the texts expected for the single-line attribute, the multi-line
  // one and the reference. Attachment 5 comes from kMiddleCenter and mtextwidth 60 from setWidth,
  // and only the multi-line attribute has either.
  static const struct {
    const char* property;
    const char* title;
    const char* notes;
    const char* reference;
  } kCases[] = {
      {"value", "Site \"plan\"", "One\\PTwo", "(a INSERT has no value)"},
      {"tag", "TITLE", "NOTES", "(a INSERT has no tag)"},
      {"height", "2.5", "2.5", "(a INSERT has no height)"},
      {"rotation", "90", "0", "(a INSERT has no rotation)"},
      {"widthfactor", "0.8", "1", "(a INSERT has no widthfactor)"},
      {"position", "1,2,0", "0,0,0", "10,20,0"},
      {"backwards", "yes", "no", "(a INSERT has no backwards)"},
      {"invisible", "yes", "no", "(a INSERT has no invisible)"},
      {"constant", "no", "no", "(a INSERT has no constant)"},
      {"color", "0,128,255", "1", "bylayer"},
      {"layer", "0", "0", "0"},
      {"lineweight", "-1", "-1", "-1"},
      {"attachment", "(a ATTRIB has no attachment)", "5", "(a INSERT has no attachment)"},
      {"mtextwidth", "(a ATTRIB has no mtextwidth)", "60", "(a INSERT has no mtextwidth)"},
      {"field", "none", "none", "none"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(read(m_title, c.property), c.title) << c.property;
    EXPECT_EQ(read(m_notes, c.property), c.notes) << c.property;
    EXPECT_EQ(read(m_reference, c.property), c.reference) << c.property;
  }
}

TEST_F(SmallDrawing, KnowsWhatExistsAndDumpsReferencesWithTheirAttributes) {
  EXPECT_TRUE(objectExistsIn(m_database, m_title.handle().value()));
  // Stands for a handle that no object of this drawing has.
  EXPECT_FALSE(objectExistsIn(m_database, 0xFFFFF));
  EXPECT_EQ(readEntityProperty(m_database, 0xFFFFF, Property::Value).missing, "no entity with that handle");
  auto dump = dumpBlockReferences(m_database);
  // The lines below index into the dump, so a wrong size has to end the test here.
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0].type, "INSERT");
  ASSERT_EQ(dump[0].children.size(), 2u);
  EXPECT_EQ(dump[0].children[1].type, "ATTRIB");
  EXPECT_EQ(dump[0].properties.back(), (std::pair<std::string, std::u16string>{"block", u"TITLEBLOCK"}));
}

// A double click on an attribute opens its block reference; an erased one says why it cannot.
TEST_F(SmallDrawing, EditsAnAttributeThroughItsBlockReference) {
  KyDbObjectId target;
  // An empty result means that target was set; otherwise the text tells what was expected.
  EXPECT_EQ(editTarget(m_database, m_title.handle().value(), target), "");
  EXPECT_EQ(target, m_reference);
  EXPECT_EQ(editTarget(m_database, m_reference.handle().value(), target), "");
  EXPECT_EQ(target, m_reference);
  EXPECT_EQ(editTarget(m_database, 0xFFFFF, target), "the handle of an object of the drawing");

  // The reference is still there at this point, so the reason given is the attribute's own
  // erasure.
  erase(m_notes);
  EXPECT_EQ(editTarget(m_database, m_notes.handle().value(), target),
            "an attribute of a block reference (attribute " + hexHandle(m_notes.handle().value()) + " is erased)");
  // The title was not erased itself, so the reason now names its owner.
  erase(m_reference);
  EXPECT_EQ(editTarget(m_database, m_title.handle().value(), target), "an attribute of a block reference (attribute " +
                                                                          hexHandle(m_title.handle().value()) +
                                                                          " belongs to an erased block reference)");
}

}  // namespace
}  // namespace ky::shell
