#include "eattedit/module/Resources.h"

#include "host/ed/kyedCommandLine.h"
#include "host/win/ResourceModule.h"

namespace {

HINSTANCE g_resourceInstance = nullptr;

}  // namespace

bool OpenResourceModule() {
  g_resourceInstance = LoadLibrary(kResourceModuleName);
  return g_resourceInstance != nullptr;
}

void CloseResourceModule() {
  if (g_resourceInstance != nullptr) FreeLibrary(g_resourceInstance);
  g_resourceInstance = nullptr;
}

HINSTANCE ResourceInstance() { return g_resourceInstance; }

CString LoadResourceText(UINT id) {
  CString text;
  if (g_resourceInstance != nullptr) text.LoadString(g_resourceInstance, id);
  return text;
}

void PrintResourceText(UINT id) {
  // The text goes in as an argument, never as the format: a '%' in it is printed as it is.
  kyutPrintf(u"%s", LoadResourceText(id).GetString());
}
