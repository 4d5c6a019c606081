#pragma once

// Every public header of the database layer.

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbDictionary.h"
#include "host/db/KyDbDynBlockReference.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/KyDbUnknown.h"
#include "host/db/KyResultCodes.h"
#include "host/db/MTextFormatting.h"
#include "host/db/OpenObject.h"
#include "host/db/ReservedString.h"
#include "host/db/Units.h"
