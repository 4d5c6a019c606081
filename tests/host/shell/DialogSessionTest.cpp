// Scripts that drive a real modal dialog of the window layer through the host binding: what a
// session does to the controls, what it reads back, and a script that ends while it waits.

#include <gtest/gtest.h>

#include <sstream>

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/shell/HostBinding.h"
#include "host/shell/ScriptRunner.h"
#include "host/win/Afx.h"
#include "host/win/CDialog.h"
#include "host/win/CommCtrl.h"
#include "host/win/ModuleState.h"
#include "host/win/ResourceModule.h"
#include "host/win/WinControls.h"

namespace ky::shell {
namespace {

constexpr UINT kTestDialog = 900;
// Apply spells out its styles without this constant because it is the one control here that is not
// a tab stop.
constexpr DWORD kVisible = WS_VISIBLE | WS_TABSTOP;

// The ids 1 and 2 are IDOK and IDCANCEL, so clicking those buttons closes the dialog with that
// result. The dump further down lists the controls in this order.
const win::ControlTemplate kControls[] = {
    {WC_EDIT, 1001, 10, 10, 180, 20, kVisible | ES_AUTOHSCROLL, 0, u"old"},
    {WC_BUTTON, 1002, 10, 40, 180, 20, kVisible | BS_AUTOCHECKBOX, 0, u"Backwards"},
    {WC_BUTTON, 1031, 10, 70, 70, 22, WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 0, u"Apply"},
    {WC_BUTTON, 1, 90, 70, 70, 22, kVisible | BS_DEFPUSHBUTTON, 0, u"OK"},
    {WC_BUTTON, 2, 170, 70, 70, 22, kVisible | BS_PUSHBUTTON, 0, u"Cancel"},
};
const win::DialogTemplate kDialogs[] = {
    {kTestDialog, WS_POPUP | WS_VISIBLE, 0, 0, 0, 260, 100, u"Test", kControls, std::size(kControls)}};
const win::ResourceTable kTable = {nullptr, 0, kDialogs, std::size(kDialogs)};

INT_PTR g_result = 0;

void runTestDialog() {
  // Being static, the module is registered on the first run only, and later runs reuse its handle.
  static HINSTANCE resources = win::registerResourceModule(&kTable, u"ShellTestResources");
  HINSTANCE previous = AfxGetResourceHandle();
  // The dialog's template is looked up through the current resource handle, so this must be set
  // before the dialog is created and put back once it has closed.
  AfxSetResourceHandle(resources);
  CDialog dialog(kTestDialog);
  // DoModal returns only when the dialog closes. A command has no return value, so the result goes
  // to the tests through g_result.
  g_result = dialog.DoModal();
  AfxSetResourceHandle(previous);
}

class DialogSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // The command stack belongs to the whole process. TearDown removes the group again, as
    // otherwise the name would still be taken when the next test adds it.
    commands()->addCommand(u"KY_ShellTest", u"TESTDIALOG", u"", 0, runTestDialog);
    // 0 is neither IDOK nor IDCANCEL, so a result left from an earlier test cannot satisfy a
    // check.
    g_result = 0;
  }
  void TearDown() override { commands()->removeGroup(u"KY_ShellTest"); }

  static KyEdCommandStack* commands() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }

  RunStatus run(const std::string& script) {
    std::istringstream in(script);
    StreamLineReader reader(in, "d.kys");
    HostBinding host("no-module.so");
    ScriptRunner runner(reader, host, m_out, m_err, OnFailure::Stop, Echo::None);
    // While the dialog is open, DoModal is still running inside the script's first command, and
    // the dialog gets its further input from this source. The runner is a local object, so the
    // pointer has to be cleared before the function returns.
    setCurrentInputSource(&runner);
    RunStatus status = runner.run();
    setCurrentInputSource(nullptr);
    return status;
  }

  std::ostringstream m_out, m_err;
};

TEST_F(DialogSession, DrivesTheControlsAndReadsThemBack) {
  // The lines after TESTDIALOG act on the open dialog. CTRL+A selects the old text so that typing
  // replaces it instead of adding to it, and the escaped quotes are typed as part of the text.
  RunStatus status =
      run("TESTDIALOG\n"
          "expect dialog open\n"
          "expect text 1001 \"old\"\n"
          "expect disabled 1031\n"
          "key CTRL+A 1001\n"
          "type 1001 \"new \\\"one\\\"\"\n"
          "expect text 1001 \"new \\\"one\\\"\"\n"
          "expect focus 1001\n"
          "check 1002\n"
          "expect checked 1002\n"
          "click 1\n"
          "expect dialog closed\n");
  EXPECT_EQ(status, RunStatus::Passed) << m_err.str();
  EXPECT_EQ(g_result, IDOK);
}

TEST_F(DialogSession, AScriptThatEndsWhileTheDialogWaitsCancelsIt) {
  EXPECT_EQ(run("TESTDIALOG\ntype 1001 \"half done\"\n"), RunStatus::ScriptError);
  EXPECT_EQ(g_result, IDCANCEL);
  EXPECT_NE(m_err.str().find("d.kys:2: read the end of the script"), std::string::npos) << m_err.str();
}

TEST_F(DialogSession, AFailedAssertionNamesWhatTheControlShows) {
  // The run stops at the first failure, so click 1 is not carried out and the dialog ends with
  // IDCANCEL, not IDOK.
  EXPECT_EQ(run("TESTDIALOG\nexpect text 1001 \"new\"\nclick 1\n"), RunStatus::AssertionFailed);
  EXPECT_EQ(m_err.str(), "d.kys:2: expected text 1001 \"new\", got \"old\"\n");
  EXPECT_EQ(g_result, IDCANCEL);
}

TEST_F(DialogSession, DumpsTheDialogAsAPersonSeesIt) {
  // The dump goes to m_out, while messages about failures go to m_err. Only the check box line has
  // a checked state, and the focus is on the edit control, the first tab stop, though the script
  // never put it there.
  EXPECT_EQ(run("TESTDIALOG\ndump dialog\nclick 2\n"), RunStatus::Passed) << m_err.str();
  EXPECT_EQ(m_out.str(),
            "dialog\n"
            "  1001       edit \"old\" enabled visible focus\n"
            "  1002       check box \"Backwards\" enabled visible unchecked\n"
            "  1031       button \"Apply\" disabled visible\n"
            "  1          button \"OK\" enabled visible\n"
            "  2          button \"Cancel\" enabled visible\n");
  EXPECT_EQ(g_result, IDCANCEL);
}

}  // namespace
}  // namespace ky::shell
