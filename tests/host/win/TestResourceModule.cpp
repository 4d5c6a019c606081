// A resource module as the build produces them: a shared library that exports its table.

#include <cstdlib>
#include <iterator>

#include "host/win/ResourceModule.h"
#include "host/win/WinControls.h"
#include "host/win/WinStyles.h"

namespace {

const ky::win::StringResource kStrings[] = {{7, u"from the disk"}, {8, u"Größe"}};

const ky::win::ControlTemplate kControls[] = {
    {u"Button", 1, 10, 10, 60, 24, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, u"OK"},
    {u"Button", 2, 80, 10, 60, 24, WS_VISIBLE | WS_TABSTOP, 0, u"Cancel"},
};

const ky::win::DialogTemplate kDialogs[] = {
    {300, WS_POPUP | WS_CAPTION, 0, 0, 0, 160, 60, u"Disk", kControls, std::size(kControls)},
};

const ky::win::ResourceTable kTable{kStrings, std::size(kStrings), kDialogs, std::size(kDialogs)};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ky::win::ResourceTable* kyResourceTable() { return &kTable; }

namespace {
int g_attachCount = 0;
}  // namespace

// The loader's attach and detach notifications; detach leaves a mark in the environment, which
// outlives the library.
extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == 1) ++g_attachCount;
  if (reason == 0) setenv("KY_TEST_RES_DETACHED", "1", 1);
  return TRUE;
}

extern "C" __attribute__((visibility("default"))) INT_PTR kyTestAttachCount() { return g_attachCount; }
