/*
 * Checks how a field's code and its child fields belong together, first in memory and then on an
 * attribute of the fixture's drawing. Codes between %< and >% become children; the parent can show
 * them in full or as index placeholders, and takes them back by those indexes. Fields built on the
 * stack own children without an object id, while attaching a field turns it and its children into
 * database objects that have to be closed. The later tests follow what attaching does to the
 * attribute's visible text, which depends on the value and the data a field carries.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

class FieldTest : public DrawingTest {
 protected:
  // Opens the first attribute for write and attaches a text field of `fieldCode`, left open.
  KyDbField* attachToFirstAttribute(const KyChar* fieldCode) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns a pointer.
    EXPECT_EQ(kydbOpenObject(m_attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
    // With true the code is read as text with fields in it, so even a lone %<\KyVar Date>% becomes
    // child 0 of this field.
    auto* field = new KyDbField(fieldCode, true);
    EXPECT_EQ(m_attribute->setField(u"TEXT", field), Qarn::eOk);
    return field;
  }

  // Set by attachToFirstAttribute and left open for write; a test that calls the helper closes the
  // field first and then this. Tests that open an attribute themselves leave it null.
  KyDbAttribute* m_attribute = nullptr;
};

std::u16string code(const KyDbField& field, int flags) { return field.getFieldCode(flags).str(); }

TEST(FieldCode, ChildFieldsSitAtPlaceholders) {
  KyDbField field(u"Drawn %<\\KyVar Date \\f \"yyyy\">% in %<\\KyVar Filename>%", true);
  EXPECT_EQ(field.childCount(), 2);
  KyString withPlaceholders;
  std::vector<KyDbField*> children;
  // The placeholder form and the list go together: _FldIdx 0 in the text stands for children[0],
  // the Date code, and _FldIdx 1 for children[1], the Filename code.
  ASSERT_EQ(field.getFieldCode(withPlaceholders, KyDbField::kAddMarkers | KyDbField::kObjectReference, &children,
                               KyDb::kForWrite),
            Qarn::eOk);
  EXPECT_EQ(withPlaceholders.str(), u"Drawn %<\\_FldIdx 0>% in %<\\_FldIdx 1>%");
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(code(*children[1], 0), u"\\KyVar Filename");
  EXPECT_EQ(code(field, KyDbField::kAddMarkers), u"Drawn %<\\KyVar Date \\f \"yyyy\">% in %<\\KyVar Filename>%");

  // Giving the field its own children back keeps them; the code may change around them.
  ASSERT_EQ(field.setFieldCode(u"%<\\_FldIdx 1>%: %<\\_FldIdx 0>%", KyDbField::kTextField, &children), Qarn::eOk);
  // The index counts places in the given list, not in the text: the new code names 1 first, so
  // Filename now comes before Date.
  EXPECT_EQ(code(field, 0), u"%<\\KyVar Filename>%: %<\\KyVar Date \\f \"yyyy\">%");

  // No list is passed here, so nothing claims the two children and they go with the old code.
  ASSERT_EQ(field.setFieldCode(u"", KyDbField::kTextField), Qarn::eOk);
  EXPECT_EQ(field.childCount(), 0);
  EXPECT_EQ(code(field, 0), u"");
}

TEST(FieldCode, ObjectReferencesStayInTheCode) {
  // With false the whole string is one field, not text around fields. The inner _ObjId marker
  // names an object and makes no child, so the count stays 0 and the marker remains even where
  // flags 0 strip the outer pair.
  KyDbField field(u"%<\\KyObjProp Object(%<\\_ObjId 2A>%).Layer>%", false);
  EXPECT_EQ(field.childCount(), 0);
  EXPECT_EQ(code(field, 0), u"\\KyObjProp Object(%<\\_ObjId 2A>%).Layer");
  EXPECT_EQ(code(field, KyDbField::kAddMarkers), u"%<\\KyObjProp Object(%<\\_ObjId 2A>%).Layer>%");
}

// What an editor storing a text field does: hands over new children, then frees those the
// field did not keep. Under the address sanitizer a child freed twice or never shows here.
Qarn::ErrorStatus storeChildren(KyDbField& field, const KyChar* fieldCode,
                                std::vector<std::unique_ptr<KyDbField>> children) {
  // These pointers are only lent: the unique_ptrs stay the owners until it is known which children
  // the field kept.
  std::vector<KyDbField*> given;
  for (const auto& child : children) given.push_back(child.get());
  Qarn::ErrorStatus status = field.setFieldCode(fieldCode, KyDbField::kTextField, &given);
  // Ownership is settled by what the field holds afterwards, not by the status. After a refused
  // list none of the new children is found here, so they are all freed on return.
  for (int i = 0; i < field.childCount(); ++i) {
    KyDbField* kept = nullptr;
    if (field.getChild(i, kept, KyDb::kForRead) != Qarn::eOk) continue;
    for (auto& child : children) {
      // The field owns this child now; without the release it would be destroyed a second time
      // with the vector.
      if (child.get() == kept) child.release();
    }
    // A child stored in the database was opened by getChild and must be closed; one in memory has
    // a null id and was not opened.
    if (!kept->objectId().isNull()) kept->close();
  }
  return status;
}

std::vector<std::unique_ptr<KyDbField>> newChildren(std::initializer_list<const KyChar*> codes) {
  std::vector<std::unique_ptr<KyDbField>> children;
  for (const KyChar* childCode : codes) children.push_back(std::make_unique<KyDbField>(childCode));
  return children;
}

// The children the field hands out, in order.
std::vector<KyDbField*> childrenOf(KyDbField& field) {
  std::vector<KyDbField*> children;
  for (int i = 0; i < field.childCount(); ++i) {
    KyDbField* child = nullptr;
    EXPECT_EQ(field.getChild(i, child, KyDb::kForRead), Qarn::eOk);
    children.push_back(child);
    if (child != nullptr && !child->objectId().isNull()) child->close();
  }
  return children;
}

TEST_F(FieldTest, GivenChildrenAreTakenOverInMemoryAndInTheDatabase) {
  KyDbField inMemory;
  auto children = newChildren({u"\\KyVar Filename", u"\\KyVar Date"});
  // Noted before the move below empties the vector, so that the field's children can be compared
  // by address.
  std::vector<KyDbField*> given{children[0].get(), children[1].get()};
  ASSERT_EQ(storeChildren(inMemory, u"%<\\_FldIdx 0>% on %<\\_FldIdx 1>%", std::move(children)), Qarn::eOk);
  EXPECT_EQ(childrenOf(inMemory), given) << "the field keeps the very fields it was given";
  EXPECT_EQ(code(inMemory, 0), u"%<\\KyVar Filename>% on %<\\KyVar Date>%");

  KyDbField* attached = attachToFirstAttribute(u"plain");
  children = newChildren({u"\\KyVar Filename", u"\\KyVar Date"});
  given = {children[0].get(), children[1].get()};
  ASSERT_EQ(storeChildren(*attached, u"%<\\_FldIdx 0>% on %<\\_FldIdx 1>%", std::move(children)), Qarn::eOk);
  EXPECT_EQ(childrenOf(*attached), given) << "added to the database as they are";
  // Taken while the field still has two children, as the id is the way to ask about the second one
  // after it is dropped.
  KyDbObjectId dropped = attached->childId(1);
  EXPECT_FALSE(dropped.isNull());

  // Own children given back keep their place; those left out are dropped.
  KyString withPlaceholders;
  std::vector<KyDbField*> own;
  // This opens both children for read. They stay open through setFieldCode and are closed after
  // it, including the one that was left out.
  ASSERT_EQ(attached->getFieldCode(withPlaceholders, KyDbField::kFieldCode, &own, KyDb::kForRead), Qarn::eOk);
  std::vector<KyDbField*> firstOnly{own[0]};
  ASSERT_EQ(attached->setFieldCode(u"file %<\\_FldIdx 0>%", KyDbField::kTextField, &firstOnly), Qarn::eOk);
  for (KyDbField* child : own) child->close();
  EXPECT_EQ(childrenOf(*attached), std::vector<KyDbField*>{given[0]});
  EXPECT_TRUE(dropped.isErased());
  EXPECT_EQ(code(*attached, 0), u"file %<\\KyVar Filename>%");
  attached->close();
  m_attribute->close();
}

TEST_F(FieldTest, RefusedChildListsTakeNothing) {
  KyDbField* elsewhere = attachToFirstAttribute(u"%<\\KyVar Date>%");
  KyDbField* otherChild = nullptr;
  // Stays open through all the cases and is closed after the loop.
  ASSERT_EQ(elsewhere->getChild(0, otherChild, KyDb::kForRead), Qarn::eOk);

  KyDbField field(u"before %<\\KyVar Filename>%", true);
  KyDbField* ownChild = childrenOf(field)[0];
  // Lives on the stack, so a field that kept it from a refused list would destroy it a second
  // time.
  KyDbField loose(u"\\KyVar Filename");
  // Three of the lists start with loose, which would be acceptable alone: a field that took
  // children one by one while checking would already hold it when the second entry is refused.
  const struct {
    const char* name;
    std::vector<KyDbField*> given;
    Qarn::ErrorStatus status;
  } kCases[] = {
      {"a null child", {&loose, nullptr}, Qarn::eInvalidInput},
      {"a child given twice", {&loose, &loose}, Qarn::eInvalidInput},
      {"the field itself", {&field}, Qarn::eInvalidInput},
      {"another field's child", {&loose, otherChild}, Qarn::eAlreadyInDb},
      {"an own child given twice", {ownChild, ownChild}, Qarn::eInvalidInput},
  };
  // The same field goes through every case, so a trace left by one refusal would also upset the
  // cases after it.
  for (const auto& testCase : kCases) {
    // A copy, since the cases are const and setFieldCode wants a pointer to a list it may change.
    std::vector<KyDbField*> given = testCase.given;
    EXPECT_EQ(field.setFieldCode(u"%<\\_FldIdx 0>%", KyDbField::kTextField, &given), testCase.status) << testCase.name;
    EXPECT_EQ(code(field, 0), u"before %<\\KyVar Filename>%") << testCase.name;
    EXPECT_EQ(childrenOf(field), std::vector<KyDbField*>{ownChild}) << testCase.name;
  }
  otherChild->close();
  elsewhere->close();
  m_attribute->close();
}

TEST_F(FieldTest, CopyIsDeepAndEqual) {
  KyDbField source(u"A %<\\KyVar Filename>% B %<\\KyVar Date>%", true);
  source.setData(u"KYFD_FIELDTEXT_SKIPMODIFIED", KyFdFieldValue(1));
  KyDbField copy;
  ASSERT_EQ(kydbCopyField(&source, &copy), Qarn::eOk);
  EXPECT_EQ(code(copy, KyDbField::kAddMarkers), code(source, KyDbField::kAddMarkers));
  EXPECT_EQ(copy.childCount(), 2);
  KyFdFieldValue copied;
  ASSERT_EQ(copy.getData(u"KYFD_FIELDTEXT_SKIPMODIFIED", &copied), Qarn::eOk);
  long number = 0;
  EXPECT_TRUE(copied.get(number));
  EXPECT_EQ(number, 1);
  // Setting null removes the entry altogether, rather than storing an empty value under the key.
  copy.setData(u"KYFD_FIELDTEXT_SKIPMODIFIED", nullptr);
  EXPECT_FALSE(copy.hasData(u"KYFD_FIELDTEXT_SKIPMODIFIED"));
  copy.setData(u"KYFD_FIELDTEXT_SKIPMODIFIED", KyFdFieldValue(1));
  // This drops the source's children; had the copy shared them, its count would fall from 2 as
  // well.
  source.setFieldCode(u"changed", KyDbField::kTextField);
  EXPECT_EQ(copy.childCount(), 2) << "the copy owns its own children";

  // Into the database and out again.
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  auto* attached = new KyDbField();
  kydbCopyField(&copy, attached);
  KyDbObjectId fieldId;
  // The field is a database object from here on but still open, so its children can be looked at
  // before it is closed.
  ASSERT_EQ(attribute->setField(u"TEXT", attached, fieldId), Qarn::eOk);
  EXPECT_EQ(attached->childCount(), 2);
  EXPECT_FALSE(attached->childId(0).isNull()) << "children became database objects";
  attached->close();
  EXPECT_TRUE(attribute->hasFields());
  KyDbField* found = nullptr;
  ASSERT_EQ(attribute->getField(u"TEXT", found, KyDb::kForRead), Qarn::eOk);
  KyDbField back;
  ASSERT_EQ(kydbCopyField(found, &back), Qarn::eOk);
  EXPECT_EQ(code(back, KyDbField::kAddMarkers), code(copy, KyDbField::kAddMarkers));
  found->close();
  ASSERT_EQ(attribute->removeField(u"TEXT"), Qarn::eOk);
  EXPECT_FALSE(attribute->hasFields());
  EXPECT_TRUE(fieldId.isErased());
  attribute->close();
}

// The file name field shows the drawing's name without the folder it was opened from.
TEST_F(FieldTest, AttachingShowsTheValueUnlessAskedNotTo) {
  db().setFileName(u"../site/plan.dxf");
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  // The second attribute is named by its handle inside _ObjId, which lets the code reach its
  // TextString.
  std::string handle = m_attributes[1].handle().text();
  std::u16string reference = u"%<\\KyObjProp Object(%<\\_ObjId " + toUtf16(handle) + u">%).TextString>%";
  auto* field = new KyDbField((u"File %<\\KyVar Filename>%, " + reference).c_str(), true);
  ASSERT_EQ(attribute->setField(u"TEXT", field), Qarn::eOk);
  field->close();
  // The folder is cut from ../site/plan.dxf, and "value DATE" is the text the second attribute
  // holds.
  EXPECT_EQ(std::u16string(attribute->textStringConst()), u"File plan.dxf, value DATE");

  auto* kept = new KyDbField(u"%<\\KyVar Date>%", true);
  KyFdFieldValue one(1L);
  // Has to be set before setField, because attaching is the step that would rewrite the text. The
  // attribute therefore goes on showing the text of the field just replaced.
  kept->setData(u"KYFD_FIELDTEXT_SKIPTEXTRESET", &one);
  ASSERT_EQ(attribute->setField(u"TEXT", kept), Qarn::eOk);
  EXPECT_EQ(std::u16string(attribute->textStringConst()), u"File plan.dxf, value DATE");
  kept->evaluate();
  // The date differs from day to day, so only its form is checked: four digits, two and two.
  EXPECT_TRUE(std::regex_match(toUtf8(kept->getValue().view()), std::regex(R"(\d{4}-\d\d-\d\d)")));
  kept->close();
  attribute->close();
}

TEST_F(FieldTest, AFieldAttachedAgainShowsTheValueItCarriesWithoutEvaluatingIt) {
  // Differs from the value set below on purpose: evaluating the field would show renamed.dxf
  // instead of plan.dxf.
  db().setFileName(u"renamed.dxf");
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  auto* field = new KyDbField(u"%<\\KyVar Filename>%", true);
  ASSERT_EQ(field->setValue(u"plan.dxf"), Qarn::eOk);
  ASSERT_EQ(attribute->setField(u"TEXT", field), Qarn::eOk);
  EXPECT_EQ(std::u16string(attribute->textStringConst()), u"plan.dxf") << "the drawing keeps what it held";
  field->close();
  attribute->close();
}

TEST_F(FieldTest, ForeignFieldsShowOnlyTheValueTheyCarry) {
  // XyVar has no evaluator here and the child carries no value yet, so not even the plain "Sheet "
  // reaches the attribute.
  KyDbField* unknown = attachToFirstAttribute(u"Sheet %<\\XyVar SheetNumber>%");
  EXPECT_EQ(std::u16string(m_attribute->textStringConst()), u"value NAME") << "nothing known, nothing shown";
  KyDbField* child = nullptr;
  ASSERT_EQ(unknown->getChild(0, child, KyDb::kForWrite), Qarn::eOk);
  child->setValue(u"7");
  child->close();
  // The same field, still open, is set once more; now that its child carries 7, the text is put
  // together as "Sheet " and "7".
  ASSERT_EQ(m_attribute->setField(u"TEXT", unknown), Qarn::eOk) << "attached again, as a source field is";
  EXPECT_EQ(std::u16string(m_attribute->textStringConst()), u"Sheet 7");
  unknown->close();
  m_attribute->close();
}

TEST_F(FieldTest, MultiLineAttributeCarriesItsFieldInItsCopy) {
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  KyDbMText mtext;
  mtext.setContents(u"first\\Psecond");
  ASSERT_EQ(attribute->setMTextAttribute(&mtext), Qarn::eOk);
  EXPECT_TRUE(attribute->isMTextAttribute());
  auto* field = new KyDbField(u"%<\\KyVar Filename>%", true);
  // Keeps attaching from replacing the contents with the file name, so both lines are still there
  // to be found in the copy.
  KyFdFieldValue one(1L);
  field->setData(u"KYFD_FIELDTEXT_SKIPTEXTRESET", &one);
  attribute->setField(u"TEXT", field);
  field->close();
  // Belongs to the caller, hence the delete at the end; getMTextAttributeConst gives the embedded
  // text itself.
  KyDbMText* copy = attribute->getMTextAttribute();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy->contentsConst()), u"first\\Psecond");
  KyDbField* carried = nullptr;
  ASSERT_EQ(copy->getField(u"TEXT", carried, KyDb::kForRead), Qarn::eOk);
  EXPECT_EQ(code(*carried, KyDbField::kAddMarkers), u"%<\\KyVar Filename>%");
  KyDbMText plainCopy(*attribute->getMTextAttributeConst());
  EXPECT_NE(plainCopy.fieldInternal(u"TEXT"), nullptr) << "a copy of the embedded text carries the field too";

  KyDbObjectId fieldBefore;
  attribute->getField(u"TEXT", fieldBefore);
  // A real change, so that handing the copy back shows two things at once: the width of 40
  // arrives, and the field keeps its id.
  copy->setWidth(40.0);
  ASSERT_EQ(attribute->setMTextAttribute(copy), Qarn::eOk);
  KyDbObjectId fieldAfter;
  attribute->getField(u"TEXT", fieldAfter);
  EXPECT_EQ(fieldAfter, fieldBefore) << "an unchanged field is kept, not replaced";
  EXPECT_DOUBLE_EQ(attribute->getMTextAttributeConst()->width(), 40.0);
  delete copy;
  attribute->close();
}

}  // namespace
}  // namespace ky::db::test
