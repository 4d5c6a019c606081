#pragma once

// Everything of the MFC layer in one include.

#include "host/win/AfxComboBox.h"
#include "host/win/AfxCtrls.h"
#include "host/win/AfxListCtrl.h"
#include "host/win/AfxRichEdit.h"
#include "host/win/AfxTabCtrl.h"
#include "host/win/CDialog.h"
#include "host/win/CObject.h"
#include "host/win/CRect.h"
#include "host/win/CString.h"
#include "host/win/CWnd.h"
#include "host/win/ModuleState.h"
#include "host/win/Windows.h"
