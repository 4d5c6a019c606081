/*
 * Runs the editor dialog on a fixture drawing with a scripted user. Run makes a Person the current
 * input source and opens the dialog, which then draws its input from next(). Each step is executed
 * at that moment, so it can inspect or change the open dialog before it returns the action to
 * perform. The last step has to close the dialog. The remaining methods read values back from the
 * drawing by the ids that the constructor looked up.
 */
#include "tests/eattedit/session/EditorDialogFixture.h"

#include <cstdlib>
#include <memory>

#include "eattedit/session/winRoutesOpen.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"
#include "host/win/WindowQueries.h"

namespace {

std::unique_ptr<KyDbDatabase> ReadEditorFixture() {
  const char* pSourceDir = std::getenv("KY_SOURCE_DIR");
  std::string path = std::string(pSourceDir != nullptr ? pSourceDir : ".") + "/tests/fixtures/session/editor.dxf";
  auto drawing = ky::dxf::openDxfDrawing(path);
  if (drawing) return std::move(drawing.value());
  ADD_FAILURE() << "cannot read " << path;
  return std::make_unique<KyDbDatabase>();
}

// The FILE attribute's field, opened for read, or null.
template <class Look>
auto WithFileField(KyDbObjectId fileId, Look look, decltype(look(nullptr)) otherwise) {
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, fileId, KyDb::kForRead) != Qarn::eOk) return otherwise;
  KyDbField* pField = nullptr;
  auto result = otherwise;
  if (pAttribute->hasFields() && pAttribute->getField(u"TEXT", pField, KyDb::kForRead) == Qarn::eOk) {
    // The result is returned after the field is closed, so it has to be a value of its own, such
    // as a bool or a string, and not a pointer into the field.
    result = look(pField);
    pField->close();
  }
  pAttribute->close();
  return result;
}

}  // namespace

std::optional<ky::UserAction> Person::next(ky::Waiting) {
  if (m_next == m_steps.size()) return std::nullopt;
  // The index moves on before the step runs, so a step counts as taken once it has started.
  return m_steps[m_next++]();
}

ky::UserAction Action(ky::ActionKind kind, std::string answer) {
  ky::UserAction action;
  action.kind = kind;
  action.answer = std::move(answer);
  return action;
}

// Throws std::bad_cast when the active modal dialog is of another class, so call it only while the
// editor itself is in front.
CEAttEdit& OpenDialog() { return dynamic_cast<CEAttEdit&>(*ky::win::wndFromHandle(ky::win::activeModalDialog())); }

// The button is looked up in the open dialog at the time of the call. Steps therefore wrap it in a
// lambda; called while the list of steps is being built, it would find no dialog.
ky::UserAction Click(int id) {
  ky::UserAction action = Action(ky::ActionKind::Click);
  action.target = OpenDialog().GetDlgItem(id)->GetSafeHwnd();
  return action;
}

ky::UserAction Idle() { return Action(ky::ActionKind::Wait); }

EditorDialogTest::EditorDialogTest() : m_pDocument(kyDocManagerPtr()->addDocument(ReadEditorFixture())) {
  // The handles are hexadecimal and fixed in the fixture file; a changed fixture has to keep them.
  Database().getKyDbObjectId(m_referenceId, false, KyDbHandle(0x100));
  Database().getKyDbObjectId(m_titleId, false, KyDbHandle(0x101));
  Database().getKyDbObjectId(m_fileId, false, KyDbHandle(0x103));
}

EditorDialogTest::~EditorDialogTest() { kyDocManagerPtr()->closeDocument(m_pDocument); }

std::string EditorDialogTest::Saved() const { return ky::dxf::writeDxfDrawing(Database()); }

void EditorDialogTest::Run(std::vector<Person::Step> steps) {
  Person person(std::move(steps));
  ky::InputSource* pPrevious = ky::currentInputSource();
  ky::setCurrentInputSource(&person);
  OpenEAttEditDialog(u"TITLE", u"TITLEBLOCK", m_referenceId);
  // The Person is local to Run, so the earlier source must be put back before it goes out of
  // scope.
  ky::setCurrentInputSource(pPrevious);
  // Fails when the dialog closed with steps left over, or when an action was refused.
  EXPECT_TRUE(person.Finished());
}

Person::Step EditorDialogTest::WriteTitle(const KyChar* value) {
  // Nothing is written until the step runs. Only the pointer is captured, so the text must live
  // until then, as a string literal does.
  return [this, value] {
    CEAttEdit& dialog = OpenDialog();
    KyDbObject* pObject = nullptr;
    EXPECT_EQ(dialog.m_pTransaction->getObject(pObject, m_titleId, KyDb::kForWrite), Qarn::eOk);
    KyDbAttribute::cast(pObject)->setTextString(value);
    // The write goes past the dialog's controls, so the flag and the Apply button are set here to
    // match it.
    dialog.m_modified = true;
    dialog.GetDlgItem(kApplyButtonId)->EnableWindow(TRUE);
    return Idle();
  };
}

std::u16string EditorDialogTest::Title() const {
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, m_titleId, KyDb::kForRead) != Qarn::eOk) return u"(cannot open)";
  std::u16string value = pAttribute->textStringConst();
  pAttribute->close();
  return value;
}

bool EditorDialogTest::FileHasField() const {
  return WithFileField(
      m_fileId, [](KyDbField*) { return true; }, false);
}

std::u16string EditorDialogTest::FileFieldChildCode() const {
  auto childCode = [](KyDbField* pField) {
    KyString text;
    std::vector<KyDbField*> children;
    std::u16string code = u"none";
    if (pField->getFieldCode(text, 0, &children) == Qarn::eOk && !children.empty()) {
      code = children.front()->getFieldCode(0).str();
    }
    // Stands outside the condition so that the children received are closed whatever the call
    // returned.
    for (KyDbField* pChild : children) pChild->close();
    return code;
  };
  return WithFileField(m_fileId, childCode, std::u16string(u"none"));
}
