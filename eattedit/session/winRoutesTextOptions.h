#pragma once

// The Text Options tab's values written into an attribute: style and justification with the
// text kept in place, the typed sizes and angles, the boundary width and the mirroring.

#include "host/db/KyGe.h"

class CTextTab;
class KyDbAttribute;

// Where the text's old baseline ended, when that could be found before anything changed.
struct FitPoint {
  bool found = false;
  KyGePoint3d point;
};

// `textEdits` says which boxes the user typed in (the kTextEdit bits); only those are written.
void WriteTextOptions(KyDbAttribute& attribute, const CTextTab& textTab, int textEdits, const FitPoint& fitPoint);
