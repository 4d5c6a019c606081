// A module for kyhost's tests. Its command ABORTNOW ends the host as a failed close would; its
// command TESTDIALOG runs a small modal dialog (an edit 1001, OK and Cancel) and prints how it
// ended, so that scripts can drive a dialog without the editor.

#include "host/ed/kyedCommandLine.h"
#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxDynamicLinker.h"
#include "host/rx/kyrxAbort.h"
#include "host/win/Afx.h"
#include "host/win/CDialog.h"
#include "host/win/ModuleState.h"
#include "host/win/ResourceModule.h"
#include "host/win/WinControls.h"

namespace {

constexpr UINT kTestDialog = 900;
constexpr DWORD kVisible = WS_VISIBLE | WS_TABSTOP;

const ky::win::ControlTemplate kControls[] = {
    {WC_EDIT, 1001, 10, 10, 180, 20, kVisible | ES_AUTOHSCROLL, 0, u"old"},
    {WC_BUTTON, 1, 40, 40, 70, 22, kVisible | BS_DEFPUSHBUTTON, 0, u"OK"},
    {WC_BUTTON, 2, 120, 40, 70, 22, kVisible | BS_PUSHBUTTON, 0, u"Cancel"},
};
const ky::win::DialogTemplate kDialogs[] = {
    {kTestDialog, WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 70, u"Test", kControls, std::size(kControls)}};
const ky::win::ResourceTable kTable = {nullptr, 0, kDialogs, std::size(kDialogs)};

KyEdCommandStack* commandStack() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }

void abortNow() { kyrx_abort(u"%s", u"the test module gives up"); }

// Registered at load and freed at unload, so that nothing of the module outlives it.
HINSTANCE g_resources = nullptr;

void runTestDialog() {
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(g_resources);
  CDialog dialog(kTestDialog);
  INT_PTR result = dialog.DoModal();
  AfxSetResourceHandle(previous);
  kyutPrintf(result == IDOK ? u"\nThe test dialog ended with OK.\n" : u"\nThe test dialog was cancelled.\n");
}

}  // namespace

extern "C" KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode message, void*) {
  switch (message) {
    case KyRx::kInitAppMsg:
      g_resources = ky::win::registerResourceModule(&kTable, u"ShellTestModule");
      commandStack()->addCommand(u"KY_ShellTestModule", u"ABORTNOW", u"", 0, abortNow);
      commandStack()->addCommand(u"KY_ShellTestModule", u"TESTDIALOG", u"", 0, runTestDialog);
      return KyRx::kRetOK;
    case KyRx::kUnloadAppMsg:
      commandStack()->removeGroup(u"KY_ShellTestModule");
      FreeLibrary(g_resources);
      g_resources = nullptr;
      return KyRx::kRetOK;
    case KyRx::kNullMsg:
      return KyRx::kRetOK;
  }
  return KyRx::kRetOK;
}

extern "C" std::uint32_t kyrxGetApiVersion() { return KyRx::kApiVersion; }
