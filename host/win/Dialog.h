#pragma once

// The dialog manager: dialog windows made from templates, their default procedure, and the
// keyboard interface (Tab between tab-stop controls, Enter for the default button, Escape for
// IDCANCEL). Child dialogs with DS_CONTROL or WS_EX_CONTROLPARENT (the tabs of a tabbed dialog)
// take part in the keyboard interface of the dialog they sit in.

#include "host/win/ResourceModule.h"
#include "host/win/Window.h"

HWND CreateDialogIndirectParam(HINSTANCE instance, const ky::win::DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialogParam(HINSTANCE instance, LPCTSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
LRESULT CALLBACK DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

namespace ky::win {

// The dialog whose keyboard interface a window takes part in: its nearest ancestor (or itself)
// that is a dialog and not a control-parent child of another dialog.
HWND keyboardDialog(HWND hwnd);

// Whether EndDialog has been called on the dialog, and with which result.
bool dialogEnded(HWND dialog, INT_PTR* result);

}  // namespace ky::win
