#pragma once

// The Text Options tab: text style, justification, height, rotation, width factor, oblique
// angle, mirroring, annotative scaling and the boundary width of the current record.

#include "host/ui/VuUiTabChildDialog.h"

class CTextTab : public CKyUiTabChildDialog {
 public:
  CTextTab() : CKyUiTabChildDialog(nullptr, nullptr) {}
};
