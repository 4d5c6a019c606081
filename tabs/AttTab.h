#pragma once

// The Attribute tab: the list of the block's editable attributes and the value box. It loads
// the block's attributes into the session's records.

#include "host/db/Qarn.h"
#include "host/ui/VuUiTabChildDialog.h"

class CEAttEdit;

class CAttTab : public CKyUiTabChildDialog {
 public:
  CAttTab();

  // Replaces the session's records with those of its block reference, prompts included.
  Qarn::ErrorStatus LoadRecords();

  CEAttEdit* m_pMainDialog;
};
