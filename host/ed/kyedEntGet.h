#pragma once

// The property list of an entity, as result buffers whose types are the entity's group codes:
// -1 its name, 0 its type ("ATTRIB", "TEXT", "INSERT", "LINE", …), 5 its handle, 330 its owner,
// 8 its layer, 62 its color when not ByLayer, then the codes of its kind, among them 10 the
// insertion point (for a text, in its own coordinate system: kyedTrans from the entity's name
// gives the world's), 2 the tag (attributes) or block name (references) and 50 the rotation in
// radians. The caller releases the list with kyedRelRb.

#include "host/ed/kyedResbuf.h"

// Null for a name that is not of an entity that exists and is not erased.
resbuf* kydbEntGet(const ads_name ent);
