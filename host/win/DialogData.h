#pragma once

// What the dialog manager keeps per dialog window.

#include "host/win/Window.h"

namespace ky::win {

class DialogData : public WindowData {
 public:
  DLGPROC proc = nullptr;
  UINT defId = 0;
  bool ended = false;
  INT_PTR result = 0;
};

// The dialog data of a dialog window, or null for any other window.
DialogData* dialogData(HWND hwnd);

}  // namespace ky::win
