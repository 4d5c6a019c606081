/*
 * Dialogs are built from templates here, and their messages are shared between the dialog
 * procedure and the default behaviour. Creation runs in a fixed order: hidden window, procedure,
 * controls, WM_INITDIALOG, focus, and showing last. After that DefDlgProc offers each message to
 * the procedure and falls back on defaultDialogProcessing when it answers 0. EndDialog does not
 * destroy anything: it stores the result in DialogData and hides the window, and dialogEnded lets
 * the owner of the dialog's loop find out.
 */
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/DialogData.h"
#include "host/win/MessageQueue.h"
#include "host/win/WinControls.h"
#include "host/win/WindowClass.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace ky::win {

DialogData* dialogData(HWND hwnd) { return liveWindow(hwnd) ? dynamic_cast<DialogData*>(hwnd->data.get()) : nullptr; }

bool dialogEnded(HWND dialog, INT_PTR* result) {
  DialogData* data = dialogData(dialog);
  if (!data || !data->ended) return false;
  if (result) *result = data->result;
  return true;
}

}  // namespace ky::win

namespace {

bool createControls(HWND dialog, HINSTANCE instance, const DialogTemplate& tmpl) {
  for (size_t i = 0; i < tmpl.controlCount; ++i) {
    const ControlTemplate& c = tmpl.controls[i];
    // The control id travels in the menu parameter, as is usual for child windows. A failure ends
    // the loop at once, and the caller then destroys the dialog with the controls made so far.
    HWND control =
        CreateWindowEx(c.exStyle, c.className, c.text ? c.text : u"", c.style | WS_CHILD, c.x, c.y, c.width, c.height,
                       dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), instance, nullptr);
    if (!control) return false;
  }
  return true;
}

// The first focus of a dialog; an edit gets its whole text selected, as Tab would leave it.
void focusFirstControl(HWND dialog) {
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (!first) return;
  SetFocus(first);
  if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, -1);
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam) {
  if (!tmpl) return nullptr;
  DWORD style = tmpl->style;
  POINT origin{tmpl->x, tmpl->y};
  // The template position of a top-level dialog counts from the parent's client area and has to
  // become a screen position; a child's position is relative to the parent already.
  if (!(style & WS_CHILD) && parent) ClientToScreen(parent, &origin);
  RECT owner;
  if ((style & DS_CENTER) && !(style & WS_CHILD) && parent && GetWindowRect(parent, &owner)) {
    // With an owner from 100 to 500 and a width of 200, the left edge is (600 - 200) / 2 = 200,
    // which leaves 100 on both sides.
    origin = {(owner.left + owner.right - tmpl->width) / 2, (owner.top + owner.bottom - tmpl->height) / 2};
  }
  DWORD exStyle = tmpl->exStyle | ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0u);
  // WS_VISIBLE is held back so that the dialog first appears after WM_INITDIALOG has filled it;
  // the ShowWindow at the end makes up for it.
  HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, tmpl->caption ? tmpl->caption : u"", style & ~WS_VISIBLE, origin.x,
                               origin.y, tmpl->width, tmpl->height, parent, nullptr, instance, nullptr);
  if (!dialog) return nullptr;
  // The procedure must be in place before the controls are created, so that it hears what they
  // send. Messages that reach DefDlgProc before this point get the default processing.
  windowData<DialogData>(dialog).proc = dialogProc;
  if (!createControls(dialog, instance, *tmpl)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT focusDefault = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  // The dialog procedure may have destroyed the dialog while it handled WM_INITDIALOG.
  if (!IsWindow(dialog)) return nullptr;
  // A nonzero answer leaves the focus to the dialog manager. A DS_CONTROL page created hidden does
  // not take it, since that would pull the focus from the page in view.
  if (focusDefault && (!(style & DS_CONTROL) || (style & WS_VISIBLE))) focusFirstControl(dialog);
  // A dialog that called EndDialog during WM_INITDIALOG stays hidden, but its handle is still
  // returned so that the caller can read the result.
  if ((style & WS_VISIBLE) && !dialogEnded(dialog, nullptr)) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, LPCTSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
  // Templates are found by number only; a name given as a string gives null.
  if (!IS_INTRESOURCE(templateName)) return nullptr;
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
  return CreateDialogIndirectParam(instance, findDialogTemplate(instance, id), parent, dialogProc, initParam);
}

namespace {

HWND defaultButton(HWND dialog) {
  // The loop runs over a copy because a control's answer may run code that changes the list of
  // children. Only direct children are asked, and the first match wins.
  std::vector<HWND> pending(dialog->children);
  for (size_t i = 0; i < pending.size(); ++i)
    if (SendMessage(pending[i], WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return pending[i];
  return nullptr;
}

LRESULT defaultDialogProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData& data = windowData<DialogData>(hwnd);
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      // Closing is turned into a click on Cancel, posted even when the dialog has no such button,
      // so the dialog procedure decides whether the dialog ends.
      PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      // An id set by DM_SETDEFID wins over the search; setting 0 brings the search back.
      if (data.defId) return MAKELONG(data.defId, DC_HASDEFID);
      HWND button = defaultButton(hwnd);
      return button ? MAKELONG(button->id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      data.defId = static_cast<UINT>(wParam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means that wParam is the control's handle; otherwise wParam gives the
      // direction, nonzero for the previous control.
      HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
      if (!next) return 0;
      SetFocus(next);
      if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(next, EM_SETSEL, 0, -1);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
      EndPaint(hwnd, &paint);
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// For these messages the procedure's return value is itself the answer (a brush, or whether to set
// the focus); for others it only says "handled" and the answer is in dialogResult.
bool answersThroughReturn(UINT message) {
  return message == WM_INITDIALOG || message == WM_CTLCOLORDLG || message == WM_CTLCOLOREDIT ||
         message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || message == WM_CTLCOLORLISTBOX;
}

}  // namespace

LRESULT CALLBACK DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData& data = windowData<DialogData>(hwnd);
  if (data.proc) {
    // Zeroed so that an answer left by an earlier message is not returned. A message sent to the
    // same dialog from within the procedure zeroes it too, so the procedure must set its answer
    // after such calls.
    hwnd->dialogResult = 0;
    INT_PTR handled = data.proc(hwnd, message, wParam, lParam);
    if (handled) return answersThroughReturn(message) ? handled : hwnd->dialogResult;
    if (!liveWindow(hwnd)) return 0;
  }
  return defaultDialogProcessing(hwnd, message, wParam, lParam);
}

// As on the platform, the dialog takes the focus back from its controls and hides at once, so
// the control that had the focus hears EN_KILLFOCUS (or its kind) inside the call.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogData* data = dialogData(dialog);
  if (!data) return FALSE;
  // The result is stored before the focus moves and the window hides, because both can run
  // handlers that ask whether the dialog has ended.
  data->ended = true;
  data->result = result;
  if (HWND owner = GetWindow(dialog, GW_OWNER)) EnableWindow(owner, TRUE);
  if (IsChild(dialog, GetFocus())) SetFocus(dialog);
  // Checked again, since a handler run by the focus change may have destroyed the dialog.
  if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  return SendMessage(GetDlgItem(dialog, id), BM_SETCHECK, check, 0), TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
