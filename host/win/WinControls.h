/*
 * Gives the sender of a message and the control that handles it the same numbers and layouts. BM_,
 * EM_ and CB_ messages go to a control, while BN_, EN_ and CBN_ codes come back to its parent in
 * the high word of WM_COMMAND's wParam. The structures carry default values, so a plain
 * declaration starts in a known state.
 */
#pragma once

// Messages, notifications and structures of the standard controls (button, static, edit, rich
// edit, combo box) and of owner drawing, with the real Win32 numbers.

#include "host/win/WinMessages.h"

#define WC_BUTTON u"Button"
#define WC_STATIC u"Static"
#define WC_EDIT u"Edit"
#define WC_COMBOBOX u"ComboBox"
#define WC_DIALOG u"#32770"
#define RICHEDIT_CLASS u"RichEdit20W"
#define MSFTEDIT_CLASS u"RICHEDIT50W"

// A menu command also has 0 in the high word of wParam, so the code alone does not prove a button
// click.
#define BN_CLICKED 0
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// The check state is a value from 0 to 2 in the low bits, and pushed and focus are separate bits
// above it: a checked button with the focus has state 0x0009.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
// Both names are one message, so a switch cannot have a case for each.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

// Numbers based on WM_USER belong to the window class that defines them. Another class may use the
// same number for something else, so these must go only to a rich edit.
#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_GETTEXTEX (WM_USER + 94)
#define EM_GETTEXTLENGTHEX (WM_USER + 95)
#define EM_SETTEXTEX (WM_USER + 97)
// Bits for EM_SETEVENTMASK. A rich edit sends EN_CHANGE only once ENM_CHANGE is set, unlike a
// plain edit.
#define ENM_NONE 0x00000000u
#define ENM_CHANGE 0x00000001u
#define ENM_UPDATE 0x00000002u
#define ST_DEFAULT 0
#define ST_KEEPUNDO 1
#define ST_SELECTION 2
#define GTL_DEFAULT 0
#define GTL_NUMCHARS 8
#define CP_UNICODE 1200

// Equal ends mean a caret with nothing selected.
struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};
struct GETTEXTLENGTHEX {
  DWORD flags = GTL_DEFAULT;
  // The default code page is UTF-16, which matches the char16_t text used here.
  UINT codepage = CP_UNICODE;
};
struct SETTEXTEX {
  DWORD flags = ST_DEFAULT;
  UINT codepage = CP_UNICODE;
};

// Negative, since 0 is a valid index; compare results as signed numbers.
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
// Matches the beginning of an item, whereas CB_FINDSTRINGEXACT wants the whole text.
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
// These codes overlap with those of other controls: 7 is CBN_DROPDOWN here and BN_KILLFOCUS for a
// button. A handler must know which control sent it.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

#define ODT_BUTTON 4
#define ODT_COMBOBOX 3
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
// Bits that can occur together, so test them with a mask: a selected item with the focus has
// 0x0011.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  // For a combo box this is the item's index. It is unsigned, so the -1 that stands for no item
  // shows up as 0xFFFFFFFF.
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// The parent fills in itemWidth and itemHeight when answering WM_MEASUREITEM; the other fields
// tell it which item is meant.
struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
