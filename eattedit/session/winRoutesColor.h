#pragma once

// The color that an entry of the Properties tab's color list stands for.

#include "host/db/KyCmColor.h"
#include "host/win/CString.h"

class CKyUiTrueColorComboBox;

// An entry reading "ByLayer" or "ByBlock", in any case, is that color; any other entry is the
// color the list holds for it (`itemColor`).
KyCmColor ColorOfListEntry(const CString& entryText, const KyCmColor& itemColor);

// The color of the list's selected entry; false when no color entry is selected.
bool SelectedListColor(const CKyUiTrueColorComboBox& list, KyCmColor& color);
