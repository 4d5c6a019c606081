/*
 * Keeps one state for the whole process: the resource handle in force, the chain of extension
 * modules, the main window and the application name. CDynLinkLibrary objects link and unlink
 * themselves, and AfxFindResourceHandle asks the current handle first and then walks the chain. An
 * extension module is initialised, then wrapped in a CDynLinkLibrary, and finally terminated.
 */
#include "host/win/ModuleState.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/win/ResourceModule.h"
#include "host/win/WinControls.h"
#include "host/win/WindowClass.h"

using namespace ky::win;

namespace {

struct ModuleState {
  HINSTANCE resource = nullptr;
  std::vector<CDynLinkLibrary*> chain;  // most recently linked first
  CWnd* mainWindow = nullptr;
  std::u16string appName = u"kyhost";
};

ModuleState& state() {
  static ModuleState s;
  return s;
}

bool holds(HINSTANCE module, LPCTSTR name, LPCTSTR type) {
  // The name is a number carried in a pointer, not text. A type other than RT_STRING is looked up
  // among the dialogs.
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  if (type == RT_STRING) return findString(module, id) != nullptr;
  return findDialogTemplate(module, id) != nullptr;
}

}  // namespace

// The handles are copied now, so AfxInitExtensionModule has to fill the structure first. The
// structure must also outlive this object, which keeps its address.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module, BOOL system)
    : m_hModule(module.hModule), m_hResource(module.hResource), m_bSystem(system), m_pModule(&module) {
  state().chain.insert(state().chain.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& chain = state().chain;
  chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE instance) {
  if (module.bInitialized) return TRUE;
  module.hModule = instance;
  module.hResource = instance;
  module.bInitialized = TRUE;
  return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL all) {
  std::vector<CDynLinkLibrary*> doomed;
  // Deleting a library takes it out of the chain, which would upset a loop over that chain, so the
  // matches are collected first. The objects must come from new.
  for (CDynLinkLibrary* library : state().chain)
    if (all || library->m_pModule == &module) doomed.push_back(library);
  for (CDynLinkLibrary* library : doomed) delete library;
  module.bInitialized = FALSE;
}

HINSTANCE AFXAPI AfxGetResourceHandle() { return state().resource ? state().resource : programModule(); }
void AFXAPI AfxSetResourceHandle(HINSTANCE resource) { state().resource = resource; }
HINSTANCE AFXAPI AfxGetInstanceHandle() { return programModule(); }

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  if (holds(AfxGetResourceHandle(), name, type)) return AfxGetResourceHandle();
  for (CDynLinkLibrary* library : state().chain)
    if (holds(library->m_hResource, name, type)) return library->m_hResource;
  return nullptr;
}

// Rich edit windows are ordinary edit windows with the rich edit messages; registering the
// class names is all the initialisation there is.
BOOL AFXAPI AfxInitRichEdit2() {
  registerStandardClasses();
  WNDCLASS info;
  // Finding the class means an earlier call did the work, so repeated calls are harmless.
  if (GetClassInfo(nullptr, RICHEDIT_CLASS, &info)) return TRUE;
  WNDCLASS edit;
  GetClassInfo(nullptr, u"Edit", &edit);
  edit.lpszClassName = RICHEDIT_CLASS;
  RegisterClass(&edit);
  edit.lpszClassName = MSFTEDIT_CLASS;
  RegisterClass(&edit);
  return TRUE;
}

CWnd* AFXAPI AfxGetMainWnd() { return state().mainWindow; }
// The pointer holds only until setApplicationName changes the string.
LPCTSTR AFXAPI AfxGetAppName() { return state().appName.c_str(); }

namespace ky::win {

int extensionModuleCount() { return static_cast<int>(state().chain.size()); }
void setMainWindow(CWnd* wnd) { state().mainWindow = wnd; }
void setApplicationName(const char16_t* name) { state().appName = name ? name : u""; }

}  // namespace ky::win
