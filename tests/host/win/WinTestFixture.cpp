/*
 * Holds what the tests of this layer share: a form and a page as resource tables, builders for
 * user actions, a scripted input source and the fixture around them. SetUp installs the clock, the
 * source and the resources as global state, and TearDown destroys the windows before it takes
 * these away. A test usually opens the form, feeds in actions or messages and calls pump() to have
 * them handled.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Two rows cannot take user input: kDisabledButton has WS_DISABLED, and kHiddenEdit lacks
// WS_VISIBLE because it does not use kTab.
const ControlTemplate kFormControls[] = {
    {u"Edit", kEditA, 10, 10, 120, 20, kTab | ES_AUTOHSCROLL, 0, u"alpha"},
    {u"Edit", kEditB, 10, 40, 120, 20, kTab | ES_AUTOHSCROLL, 0, u""},
    {u"ComboBox", kCombo, 10, 70, 120, 100, kTab | CBS_DROPDOWNLIST, 0, u""},
    {u"SysListView32", kList, 150, 10, 200, 120, kTab | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, u""},
    {u"Button", kCheck, 10, 100, 120, 20, kTab | BS_AUTOCHECKBOX, 0, u"Check"},
    {u"SysTabControl32", kTabs, 150, 140, 200, 60, WS_VISIBLE, 0, u""},
    {u"RichEdit20W", kRich, 10, 130, 120, 20, kTab, 0, u""},
    {u"Button", kDisabledButton, 10, 160, 60, 20, kTab | WS_DISABLED, 0, u"Off"},
    {u"Edit", kHiddenEdit, 80, 160, 60, 20, WS_TABSTOP, 0, u""},
    {u"Button", IDOK, 150, 220, 60, 24, kTab | BS_DEFPUSHBUTTON, 0, u"OK"},
    {u"Button", IDCANCEL, 220, 220, 60, 24, kTab, 0, u"Cancel"},
};

const ControlTemplate kPageControls[] = {
    {u"Edit", kPageEdit, 0, 0, 100, 20, kTab, 0, u"page"},
};

// The form is a top-level window, while the page has WS_CHILD and so needs a parent to be created
// in.
const DialogTemplate kDialogs[] = {
    {kFormTemplate, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 100, 100, 400, 260, u"Form", kFormControls,
     std::size(kFormControls)},
    {kPageTemplate, WS_CHILD | DS_CONTROL | WS_VISIBLE, 0, 10, 190, 130, 30, u"", kPageControls,
     std::size(kPageControls)},
};

const StringResource kStrings[] = {
    {kGreetingString, u"Hello"},
    {kFormatString, u"%s has %d"},
};

const ResourceTable kTable{kStrings, std::size(kStrings), kDialogs, std::size(kDialogs)};

}  // namespace

// The request is noted before the script is checked, so asked also counts requests that found it
// empty. An empty result means that no input is left.
std::optional<UserAction> ScriptedSource::next(Waiting waiting) {
  asked.push_back(waiting);
  if (actions.empty()) return std::nullopt;
  UserAction action = actions.front();
  actions.pop_front();
  return action;
}

// The wording is copied into a string, as the view may not outlive the call.
void ScriptedSource::unusable(const UserAction&, Waiting, std::string_view expected) { refused.emplace_back(expected); }

// Sets only what all kinds share; the builders below add the field their kind needs.
UserAction action(ActionKind kind, HWND target) {
  UserAction made;
  made.kind = kind;
  made.target = target;
  return made;
}

UserAction click(HWND target) { return action(ActionKind::Click, target); }
UserAction focus(HWND target) { return action(ActionKind::Focus, target); }

UserAction type(HWND target, std::u16string text) {
  UserAction made = action(ActionKind::Type, target);
  made.text = std::move(text);
  return made;
}

UserAction key(std::string name, HWND target) {
  UserAction made = action(ActionKind::Key, target);
  made.key = std::move(name);
  return made;
}

UserAction choose(HWND target, int index) {
  UserAction made = action(ActionKind::Choose, target);
  made.index = index;
  return made;
}

// The value is not checked here: wait(-5) is built as asked and refused when the dialog takes it.
UserAction wait(int milliseconds) {
  UserAction made = action(ActionKind::Wait, nullptr);
  made.milliseconds = milliseconds;
  return made;
}

UserAction answer(std::string text) {
  UserAction made = action(ActionKind::Answer, nullptr);
  made.answer = std::move(text);
  return made;
}

void WinTest::SetUp() {
  // Comes first, so that nothing queued by an earlier test reaches this one.
  resetMessageQueue();
  setClock(&m_clock);
  setCurrentInputSource(&m_source);
  m_resources = registerResourceModule(&kTable, u"TestResources");
  AfxSetResourceHandle(m_resources);
  AfxInitRichEdit2();
}

void WinTest::TearDown() {
  // Windows go first, while the clock, source and resources are still there for their handlers.
  for (HWND hwnd : topLevelWindows()) DestroyWindow(hwnd);
  // Cleared before the module is freed, so that the handle does not outlast it.
  AfxSetResourceHandle(nullptr);
  FreeLibrary(m_resources);
  setCurrentInputSource(nullptr);
  setClock(nullptr);
  cancelWait();
  resetMessageQueue();
}

void WinTest::openForm(CDialog& form) {
  // A failed ASSERT leaves only this function: the calling test goes on, with m_form not set to
  // the new form.
  ASSERT_TRUE(form.Create(kFormTemplate));
  m_form = form.m_hWnd;
}

void WinTest::pump() {
  MSG msg;
  // Also handles messages that are posted while it runs, and stops at the first moment the queue
  // has nothing to give; it does not wait for later timers.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message the form or a child has handled in PreTranslateMessage must not be dispatched as
    // well.
    if (!CWnd::WalkPreTranslateTree(m_form, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

}  // namespace ky::win::test
