#pragma once

// The editor dialog run end to end on tests/fixtures/session/editor.dxf, driven by a person
// whose every turn is one step of the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eattedit/session/EAttEdit.h"
#include "host/db/KyApDocManager.h"
#include "host/win/InputSource.h"
#include "tests/eattedit/module/ModuleTestSupport.h"

// A step may look at the open dialog or act on it as the program would, and answers the user
// action that follows.
class Person : public ky::InputSource {
 public:
  using Step = std::function<ky::UserAction()>;
  explicit Person(std::vector<Step> steps) : m_steps(std::move(steps)) {}
  std::optional<ky::UserAction> next(ky::Waiting) override;
  void unusable(const ky::UserAction&, ky::Waiting, std::string_view expected) override { m_refused = expected; }
  bool Finished() const { return m_next == m_steps.size() && m_refused.empty(); }

 private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  std::string m_refused;
};

ky::UserAction Action(ky::ActionKind kind, std::string answer = {});
ky::UserAction Click(int id);
// Nothing for a moment: the next step follows.
ky::UserAction Idle();
CEAttEdit& OpenDialog();

// The editor on the title block (handle 100), picked on its TITLE attribute (101), which the
// steps change through the session's transaction as the change engine does; FILE (103) holds a
// field.
class EditorDialogTest : public testing::Test {
 protected:
  EditorDialogTest();
  ~EditorDialogTest() override;

  KyDbDatabase& Database() const { return *m_pDocument->database(); }
  std::string Saved() const;
  void Run(std::vector<Person::Step> steps);
  // A change of the title written as the change engine writes it.
  Person::Step WriteTitle(const KyChar* value);
  std::u16string Title() const;
  // The FILE attribute's field, which every way out of the dialog must leave in the drawing.
  bool FileHasField() const;
  // The code of the FILE field's first child, or "none".
  std::u16string FileFieldChildCode() const;

  LoadedModule m_module;
  KyApDocument* m_pDocument;
  KyDbObjectId m_referenceId;
  KyDbObjectId m_titleId;
  KyDbObjectId m_fileId;
};
