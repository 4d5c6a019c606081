/*
 * Runs the attribute editor dialog against a fixture drawing with a scripted user and checks what
 * each way out leaves in the drawing. Each test hands a list of steps to the fixture, which
 * installs them as the input source and opens the dialog. Whenever the program waits, it pulls the
 * next step, which may inspect or change the open dialog before returning the user's action.
 * Checks inside a step see the open session, and checks after the run see what was kept. A run
 * also fails if a step is left over or an action is refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"
#include "host/ed/EditorTranscript.h"
#include "host/win/InputSource.h"
#include "host/win/Introspection.h"
#include "host/win/ModuleState.h"
#include "module/Resources.h"
#include "records/AttRcd.h"
#include "session/EAttEdit.h"
#include "session/winRoutesOpen.h"
#include "tests/module/ModuleTestSupport.h"

namespace {

using ky::ActionKind;
using ky::UserAction;

// A person whose every turn is one step of the test. A step may look at the open dialog or act
// on it as the program would, and answers the user action that follows.
class Person : public ky::InputSource {
 public:
  using Step = std::function<UserAction()>;
  explicit Person(std::vector<Step> steps) : m_steps(std::move(steps)) {}
  std::optional<UserAction> next(ky::Waiting) override {
    if (m_next == m_steps.size()) return std::nullopt;
    // The index moves on before the step runs, so a step that makes the program wait again is
    // answered by the following step and not by itself.
    return m_steps[m_next++]();
  }
  void unusable(const UserAction&, ky::Waiting, std::string_view expected) override { m_refused = expected; }
  bool Finished() const { return m_next == m_steps.size() && m_refused.empty(); }

 private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  std::string m_refused;
};

UserAction Action(ActionKind kind, std::string answer = {}) {
  UserAction action;
  action.kind = kind;
  action.answer = std::move(answer);
  return action;
}

// Valid only while the editor is the active modal dialog; another kind of window makes the cast
// throw.
CEAttEdit& OpenDialog() { return dynamic_cast<CEAttEdit&>(*ky::win::wndFromHandle(ky::win::activeModalDialog())); }

// The control is looked up at the moment of the call, so a click has to be built inside a step,
// when the dialog exists, and not while the list of steps is put together.
UserAction Click(int id) {
  UserAction action = Action(ActionKind::Click);
  action.target = OpenDialog().GetDlgItem(id)->GetSafeHwnd();
  return action;
}

UserAction Idle() { return Action(ActionKind::Wait); }

std::unique_ptr<KyDbDatabase> ReadEditorFixture() {
  const char* pSourceDir = std::getenv("KY_SOURCE_DIR");
  std::string path = std::string(pSourceDir != nullptr ? pSourceDir : ".") + "/tests/fixtures/session/editor.dxf";
  auto drawing = ky::dxf::openDxfDrawing(path);
  if (drawing) return std::move(drawing.value());
  // The failure is recorded without leaving the function, and an empty database follows so that
  // the fixture still has a document to work with.
  ADD_FAILURE() << "cannot read " << path;
  return std::make_unique<KyDbDatabase>();
}

// The editor run on the title block (handle 100) of the editor fixture, whose TITLE attribute
// (101) the steps change through the session's transaction as the change engine does.
class EditorDialogTest : public testing::Test {
 protected:
  // The fixture is built anew for each test, so a title kept by one test is not seen by the next.
  // The handles are hexadecimal, as in the DXF file.
  EditorDialogTest() : m_pDocument(kyDocManagerPtr()->addDocument(ReadEditorFixture())) {
    Database().getKyDbObjectId(m_referenceId, false, KyDbHandle(0x100));
    Database().getKyDbObjectId(m_titleId, false, KyDbHandle(0x101));
    Database().getKyDbObjectId(m_fileId, false, KyDbHandle(0x103));
  }
  ~EditorDialogTest() override { kyDocManagerPtr()->closeDocument(m_pDocument); }

  KyDbDatabase& Database() const { return *m_pDocument->database(); }
  std::string Saved() const { return ky::dxf::writeDxfDrawing(Database()); }

  void Run(std::vector<Person::Step> steps) {
    Person person(std::move(steps));
    ky::InputSource* pPrevious = ky::currentInputSource();
    // The person lives only in this call, so the previous source must be put back before
    // returning. Opening the dialog runs all the steps and comes back once it has closed.
    ky::setCurrentInputSource(&person);
    OpenEAttEditDialog(u"TITLE", u"TITLEBLOCK", m_referenceId);
    ky::setCurrentInputSource(pPrevious);
    EXPECT_TRUE(person.Finished());
  }

  // A change of the title written as the change engine writes it.
  Person::Step WriteTitle(const KyChar* value) {
    // Only the pointer is captured, so the text must outlive the step; the callers pass literals.
    return [this, value] {
      CEAttEdit& dialog = OpenDialog();
      KyDbObject* pObject = nullptr;
      // Opening through the dialog's own transaction is what lets Cancel take the write back. The
      // object is not closed here, unlike the ones the readers below open for themselves.
      EXPECT_EQ(dialog.m_pTransaction->getObject(pObject, m_titleId, KyDb::kForWrite), Qarn::eOk);
      KyDbAttribute::cast(pObject)->setTextString(value);
      // The write bypasses the dialog's controls, so the flag and the button that a later step
      // clicks are set by hand.
      dialog.m_modified = true;
      dialog.GetDlgItem(1031)->EnableWindow(TRUE);
      return Idle();
    };
  }

  std::u16string Title() const {
    KyDbAttribute* pAttribute = nullptr;
    // A failed open gives a text that no test expects, so the comparison fails and shows why. This
    // also works while the dialog is open, where it reads the value not yet committed.
    if (kydbOpenKyDbObject(pAttribute, m_titleId, KyDb::kForRead) != Qarn::eOk) return u"(cannot open)";
    std::u16string value = pAttribute->textStringConst();
    pAttribute->close();
    return value;
  }

  // The FILE attribute's field, which every way out of the dialog must leave in the drawing.
  bool FileHasField() const {
    KyDbAttribute* pAttribute = nullptr;
    if (kydbOpenKyDbObject(pAttribute, m_fileId, KyDb::kForRead) != Qarn::eOk) return false;
    bool hasField = pAttribute->hasFields();
    pAttribute->close();
    return hasField;
  }

  // The code of the FILE field's first child, or "none".
  std::u16string FileFieldChildCode() const {
    KyDbAttribute* pAttribute = nullptr;
    if (kydbOpenKyDbObject(pAttribute, m_fileId, KyDb::kForRead) != Qarn::eOk) return u"none";
    KyDbField* pField = nullptr;
    std::u16string code = u"none";
    if (pAttribute->getField(u"TEXT", pField, KyDb::kForRead) == Qarn::eOk) {
      KyString text;
      std::vector<KyDbField*> children;
      if (pField->getFieldCode(text, 0, &children) == Qarn::eOk && !children.empty()) {
        // The code is copied out before the child is closed. Closing then goes from the inside
        // out: children, field, attribute.
        code = children.front()->getFieldCode(0).str();
      }
      for (KyDbField* pChild : children) pChild->close();
      pField->close();
    }
    pAttribute->close();
    return code;
  }

  // Declared first, so the module is loaded before the document is added and is released only
  // after the destructor has closed it.
  LoadedModule m_module;
  KyApDocument* m_pDocument;
  KyDbObjectId m_referenceId;
  KyDbObjectId m_titleId;
  KyDbObjectId m_fileId;
};

TEST_F(EditorDialogTest, TheDialogLoadsFromTheResourceModuleAndPutsTheHandleBack) {
  HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE during = nullptr;
  Run({[&] {
         // The handle is read within a step because the resource module's handle is expected only
         // while the dialog is up.
         during = AfxGetResourceHandle();
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(during, ResourceInstance());
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

// The change engine writes what the active tab holds.
TEST_F(EditorDialogTest, ChoosingATabMakesItTheActiveOne) {
  int active = -1;
  Run({[] {
         UserAction action = Action(ActionKind::SelectTab);
         action.index = kApplyProperties;
         return action;
       },
       [&] {
         // The tab is read one step later, since the choice takes effect only after the first step
         // has returned it.
         active = OpenDialog().m_activeTab;
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(active, kApplyProperties);
}

// Help opens on the press, before the button has it, and again on the button's command; the
// command alone opens it once.
TEST_F(EditorDialogTest, HelpOpensOnThePressAndOnTheCommand) {
  ky::ed::editorTranscript().takeHelp();
  std::size_t onClick = 0;
  Run({[] { return Click(kHelpButtonId); },
       [&] {
         // Taking the requests also empties the transcript. The click accounts for two, and the
         // command sent next, which is handled before SendMessage returns, leaves exactly one for
         // the last take.
         onClick = ky::ed::editorTranscript().takeHelp().size();
         OpenDialog().SendMessage(WM_COMMAND, MAKEWPARAM(kHelpButtonId, BN_CLICKED), 0);
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(onClick, 2u);
  std::vector<ky::ed::HelpRequest> onCommand = ky::ed::editorTranscript().takeHelp();
  ASSERT_EQ(onCommand.size(), 1u);
  EXPECT_EQ(onCommand[0].topic, u"EnhancedAttributeEditorDialog");
}

TEST_F(EditorDialogTest, ApplyWithNothingChangedEndsAndRestartsTheTransaction) {
  std::string before = Saved();
  Run({[&] {
         CEAttEdit& dialog = OpenDialog();
         KyDbTransactionManager& manager = *m_pDocument->transactionManager();
         KyDbTransaction* pOpened = dialog.m_pTransaction;
         dialog.OnApply();
         EXPECT_NE(dialog.m_pTransaction, nullptr);
         EXPECT_EQ(dialog.m_pTransaction, manager.topTransaction());
         // A count of one shows that the old transaction ended; had Apply only started another,
         // there would be two.
         EXPECT_EQ(manager.numActiveTransactions(), 1);
         EXPECT_TRUE(pOpened != nullptr);
         EXPECT_FALSE(dialog.m_modified);
         EXPECT_FALSE(dialog.GetDlgItem(1031)->IsWindowEnabled());
         return Click(IDOK);
       }});
  EXPECT_EQ(m_pDocument->transactionManager()->numActiveTransactions(), 0);
  // The whole drawing is compared as DXF text, so a change to any written object would show, not
  // just one to the title.
  EXPECT_EQ(Saved(), before);
}

TEST_F(EditorDialogTest, CancelTakesBackWhatWasWrittenSinceTheLastApply) {
  std::string opened = Saved();
  Run({WriteTitle(u"Discarded"), [] { return Click(IDCANCEL); }});
  EXPECT_EQ(Saved(), opened);

  // The first title is committed by the click on 1031 and the second is written in the transaction
  // that follows, so Cancel goes back to "Applied" and not to the title the drawing opened with.
  // The next run starts from there.
  Run({WriteTitle(u"Applied"), [] { return Click(1031); }, WriteTitle(u"Discarded"), [] { return Click(IDCANCEL); }});
  EXPECT_EQ(Title(), u"Applied");

  Run({WriteTitle(u"Kept"), [] { return Click(IDOK); }});
  EXPECT_EQ(Title(), u"Kept");
  EXPECT_TRUE(FileHasField());
  EXPECT_EQ(m_pDocument->transactionManager()->numActiveTransactions(), 0);
}

// An edited field reaches the drawing at Apply, and Cancel afterwards keeps it.
TEST_F(EditorDialogTest, ApplyPutsAnEditedFieldIntoTheDrawing) {
  EXPECT_EQ(FileFieldChildCode(), u"\\KyVar Filename");
  Run({[] {
         CEAttEdit& dialog = OpenDialog();
         // GetNext moves the position on, so the loop has no step of its own.
         for (POSITION position = dialog.m_records.GetHeadPosition(); position != nullptr;) {
           auto* pRecord = static_cast<CAttRcd*>(dialog.m_records.GetNext(position));
           // Only the record's field changes here; the drawing still holds the old code until
           // Apply carries it over. The code goes in with its %< >% marks and is read back as the
           // first child without them.
           if (pRecord->m_tag == u"FILE") pRecord->m_pField->setFieldCode(u"%<\\KyVar Date>%", KyDbField::kTextField);
         }
         dialog.m_modified = true;
         dialog.OnApply();
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(FileFieldChildCode(), u"\\KyVar Date");
}

// Select block with a change pending asks first: Cancel leaves everything, Yes keeps the change
// past a later Cancel, No takes it back and shows the old block again after an Escape.
TEST_F(EditorDialogTest, SelectBlockAsksAboutPendingChanges) {
  struct Case {
    const char* answer;
    std::u16string titleAfterCancel;
  };
  // With "yes" the change is committed before the pick, so the later Cancel cannot undo it. With
  // "cancel" it stays pending and is lost when the dialog is cancelled.
  const Case kCases[] = {{"cancel", u"Site plan"}, {"yes", u"Pending"}, {"no", u"Site plan"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    std::vector<Person::Step> steps = {WriteTitle(u"Pending"), [] { return Click(1032); },
                                       [&] { return Action(ActionKind::Answer, c.answer); }};
    // Answering "cancel" starts no pick, so there is nothing to escape from and the extra step
    // would upset the script.
    if (std::string(c.answer) != "cancel") steps.push_back([] { return Action(ActionKind::Escape); });
    steps.push_back([&, this] {
      CEAttEdit& dialog = OpenDialog();
      EXPECT_EQ(dialog.m_blockName, CString(u"TITLEBLOCK"));
      EXPECT_EQ(dialog.m_modified, std::string(c.answer) == "cancel");
      EXPECT_NE(dialog.m_pTransaction, nullptr);
      // The title is still "Pending" after "cancel" because the open transaction holds it; only
      // "no" has already taken it back.
      EXPECT_EQ(Title(), std::string(c.answer) == "no" ? u"Site plan" : u"Pending");
      EXPECT_EQ(dialog.m_attTab.m_attList.GetItemCount(), 8);
      return Click(IDCANCEL);
    });
    Run(steps);
    EXPECT_EQ(Title(), c.titleAfterCancel);
    EXPECT_TRUE(FileHasField());
    // The cases share one drawing and "yes" leaves "Pending" in it, so the original title is
    // written back for the next case.
    KyDbAttribute* pAttribute = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pAttribute, m_titleId, KyDb::kForWrite), Qarn::eOk);
    pAttribute->setTextString(u"Site plan");
    pAttribute->close();
  }
}

}  // namespace
