/*
 * Holds one help handler for the whole program; installing another replaces it.
 */
#include "host/ui/UiHooks.h"

namespace ky::ui {
namespace {

HelpHandler g_helpHandler = nullptr;

}  // namespace

void setHelpHandler(HelpHandler handler) { g_helpHandler = handler; }

void showHelp(const CString& helpFile, const CString& topic) {
  if (g_helpHandler) g_helpHandler(helpFile, topic);
}

}  // namespace ky::ui
