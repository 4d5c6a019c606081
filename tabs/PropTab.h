#pragma once

// The Properties tab: layer, linetype, color, lineweight and plot style of the current record.

#include "host/ui/VuUiTabChildDialog.h"

class CPropTab : public CKyUiTabChildDialog {
 public:
  CPropTab() : CKyUiTabChildDialog(nullptr, nullptr) {}
};
