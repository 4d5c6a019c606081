#pragma once

// The linetypes ByLayer, ByBlock and Continuous: the Properties tab lists them under their
// display names in the user's language and writes them under their global names, so that what
// reaches the drawing is the same in every language.

#include "host/win/CString.h"

// The name the linetype list shows for the linetype table's `tableName`.
CString LinetypeDisplayName(const CString& tableName);

// The name written for the linetype list's entry `listText`.
CString LinetypeGlobalName(const CString& listText);
