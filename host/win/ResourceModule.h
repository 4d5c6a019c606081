#pragma once

// Modules and resources. A module is a shared library loaded with LoadLibrary (over dlopen); a
// resource module is one that exports the C function `kyResourceTable`, which returns its string
// table and dialog templates. Templates give each control its class, id, rectangle (in pixels,
// relative to the dialog), style and text, in tab order.
//
// A bare file name ("KyEAtteditRes.dll") is looked for beside the program and beside every
// module already loaded; on this platform "X.dll" is found as "X.dll", "libX.so" or "X.so".

#include <cstddef>
#include <string>

#include "host/win/WinTypes.h"

namespace ky::win {

struct ControlTemplate {
  const char16_t* className;  // "Button", "Edit", "SysListView32", or a registered class
  int id;
  int x, y, width, height;
  DWORD style;  // WS_CHILD is implied
  DWORD exStyle;
  const char16_t* text;
};

struct DialogTemplate {
  UINT id;
  DWORD style;
  DWORD exStyle;
  int x, y, width, height;
  const char16_t* caption;
  const ControlTemplate* controls;
  size_t controlCount;
};

struct StringResource {
  UINT id;
  const char16_t* text;
};

struct ResourceTable {
  const StringResource* strings;
  size_t stringCount;
  const DialogTemplate* dialogs;
  size_t dialogCount;
};

// The name of the exported function of a resource module.
inline constexpr const char* kResourceTableSymbol = "kyResourceTable";
using ResourceTableFunction = const ResourceTable* (*)();

// The table of a module, or null for a module without resources.
const ResourceTable* resourceTable(HINSTANCE module);
const DialogTemplate* findDialogTemplate(HINSTANCE module, UINT id);
const char16_t* findString(HINSTANCE module, UINT id);

// A module made from a table in memory (tests, the shell's built-in resources); it lives until
// FreeLibrary.
HINSTANCE registerResourceModule(const ResourceTable* table, const char16_t* name);

// The program's own module.
HINSTANCE programModule();

// Why the last LoadLibrary failed, in the dynamic loader's words (empty after a success).
std::string lastLoaderMessage();

}  // namespace ky::win

HMODULE LoadLibrary(LPCTSTR fileName);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
HMODULE GetModuleHandle(LPCTSTR moduleName);
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);
DWORD GetLastError();
void SetLastError(DWORD error);
int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int bufferMax);

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_BAD_EXE_FORMAT 193
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_DIALOG MAKEINTRESOURCE(5)
