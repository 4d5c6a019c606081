#pragma once

// Entity picks. The prompt goes to the command line; the answer comes from the input source
// (Waiting::Pick): an entity by handle (picked at its insertion point; an attribute's handle
// picks its block reference at the centre of the attribute's text), a point to hit-test, empty
// space, or Escape.
//
// Results: RTNORM with the entity name and the pick point; RTERROR with the system variable
// ERRNO set to 7 when the pick found nothing; RTCAN for Escape, or when the input source has no
// answer or one that is not a pick.

#include "host/ed/kyedResbuf.h"

// Picks a top-level entity (a block reference, not the attribute in it). A null prompt shows
// "Select object: ".
int kyedEntSel(const KyChar* str, ads_name entres, ads_point ptres);

// Picks the innermost entity: an attribute of a block reference when the point lies in the
// attribute's text box, else the top-level entity. With `pickflag` set nothing is asked: the
// point `ptres` is used, within the entity `entres` when that names one. `xformres` (when not
// null) receives the identity, as attributes are in world coordinates; `refstkres` (when not
// null) receives no containers.
int kyedNEntSelP(const KyChar* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);

// ERRNO's value after a pick that found nothing.
inline constexpr short KYED_ERRNO_NOTHING_PICKED = 7;
