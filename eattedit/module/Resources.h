#pragma once

// The resource module "KyEAtteditRes.dll", which holds every text the module shows and every
// dialog template. It is open from load to unload; texts are loaded from it by number on use.

#include "host/win/CString.h"

inline constexpr const TCHAR* kResourceModuleName = u"KyEAtteditRes.dll";

// False when the resource module cannot be loaded; nothing is then open.
bool OpenResourceModule();
void CloseResourceModule();

// Null outside load and unload.
HINSTANCE ResourceInstance();

// The text of string `id`, empty when the resource module lacks it.
CString LoadResourceText(UINT id);

// Prints string `id` on the command line.
void PrintResourceText(UINT id);
