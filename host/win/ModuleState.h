#pragma once

// MFC's module state: the current resource handle that templates and strings load from, and
// the chain of extension modules (CDynLinkLibrary) searched after it.

#include "host/win/CObject.h"
#include "host/win/WinTypes.h"

class CWnd;

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

// One extension module in MFC's chain of resource sources; constructing it links it in.
class CDynLinkLibrary : public CObject {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  AFX_EXTENSION_MODULE* m_pModule;
};

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Deletes the module's CDynLinkLibrary objects (or every one when `all` is set).
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE resource);
HINSTANCE AFXAPI AfxGetInstanceHandle();
// The first module of the chain (current resource handle, then extension modules) that holds
// the resource; `type` is RT_STRING or RT_DIALOG, `name` a MAKEINTRESOURCE number.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
BOOL AFXAPI AfxInitRichEdit2();
CWnd* AFXAPI AfxGetMainWnd();
LPCTSTR AFXAPI AfxGetAppName();

namespace ky::win {

// The extension modules in the chain, most recently linked first.
int extensionModuleCount();
void setMainWindow(CWnd* wnd);
void setApplicationName(const char16_t* name);

}  // namespace ky::win
