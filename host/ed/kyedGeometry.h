#pragma once

// Text boxes and coordinate transformations.

#include "host/ed/kyedResbuf.h"

// The box around a text described by a property list (as kydbEntGet gives one): its lower-left
// and upper-right corners relative to the insertion point (group 10), in the text's own
// direction (unrotated), with the host's text metrics (host/db/TextMetrics.h). The text is the
// entity named by group -1 when there is one, with the list's own groups 1 (string), 40
// (height), 41 (width factor), 51 (oblique), 7 (style) and 71 (mirroring) taking precedence.
// RTERROR when the list names no text and has no string.
int kyedTextBox(const resbuf* args, ads_point pt1, ads_point pt2);

// Transforms `pt` from one coordinate system to another: RTSHORT 0 the world, 1 the user's,
// 2 the display's and 3 paper space's display (all the world here: there is no user coordinate
// system or view); RTENAME an entity's own coordinate system (from its normal); RT3DPOINT the
// coordinate system of that normal. A displacement (`disp` non-zero) transforms alike, as
// these systems share their origin. RTERROR for an unknown system or entity.
int kyedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
