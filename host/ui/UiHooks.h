#pragma once

// What the framework asks of the program around it: the host's help viewer lives above this
// layer, so the program that has one installs it here.

#include "host/win/Afx.h"

namespace ky::ui {

using HelpHandler = void (*)(const CString& helpFile, const CString& topic);

// Null removes the handler; help requests then do nothing.
void setHelpHandler(HelpHandler handler);
void showHelp(const CString& helpFile, const CString& topic);

}  // namespace ky::ui
