/*
 * Registers the two placeholder classes under their entity and object base classes.
 */
#include "host/db/KyDbUnknown.h"

KYDB_DEFINE_MEMBERS(KyDbUnknownEntity, KyDbEntity)
KYDB_DEFINE_MEMBERS(KyDbUnknownObject, KyDbObject)
