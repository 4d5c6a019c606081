#pragma once

// The module's two conventions for a host call that failed: an alert that names where it
// happened and why, for failures the module survives, and the end of the host for a database
// object that cannot be closed, since nothing that follows could trust the drawing.

#include "host/db/Qarn.h"
#include "host/win/CString.h"

// The text of the alert: "!" source "@" line ": " the status's text, at most 1023 characters.
CString FormatStatusAlert(LPCTSTR sourceName, int line, Qarn::ErrorStatus status);

// Shows the alert and answers false, so that a caller can fail and report in one statement.
bool ShowStatusAlert(LPCTSTR sourceName, int line, Qarn::ErrorStatus status);

// Does nothing for a successful close; ends the host for any other status.
void CloseOrAbort(Qarn::ErrorStatus closeStatus);
