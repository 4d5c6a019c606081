#pragma once

// Planned failures of host calls, so that every place where a caller handles a failed call can
// be reached: `fault open 1F 80` makes the next open of the object with handle 1F fail once
// with status 80, and `fault open 1F 80 after 2` lets two such opens through first, for a call
// that the caller makes again after one that must succeed. Host work (file load and save, the
// shell's assertions) runs under HostWorkScope and never uses up a planned fault. Without a plan
// no call fails on purpose.

#include <optional>
#include <string>
#include <string_view>

#include "host/db/KyDbObjectId.h"
#include "host/db/Qarn.h"

namespace ky::db {

enum class HostCall {
  Open,          // kydbOpenKyDbObject and every open by id (table getAt, iterators' getRecord)
  OpenForRead,   // the same, only opens for read
  OpenForWrite,  // the same, only opens for write
  Close,
  UpgradeOpen,
  DowngradeOpen,
  Erase,
  GetName,      // a symbol table record's getName
  GetAt,        // a symbol table's or dictionary's lookup (the table's handle)
  NewIterator,  // a table's or block's newIterator (the table's or block's handle)
  GetObject,    // getting an object through a transaction
  GetObjectForRead,
  GetObjectForWrite,
  GetField,
  SetField,
  CopyField,    // kydbCopyField (the source field's handle)
  GetEntityId,  // a block iterator's getEntityId (the entity's handle)
};

// "open", "openForRead", "openForWrite", "close", "upgradeOpen", "downgradeOpen", "erase",
// "getName" (also "name"), "getAt", "newIterator", "getObject", "getObjectForRead",
// "getObjectForWrite", "getField", "setField", "copyField", "getEntityId".
std::optional<HostCall> hostCallFromName(std::string_view name);
std::string_view hostCallName(HostCall call);
// Every name, for an error: "open, openForRead, ..., getName (name), ... or getEntityId".
std::string hostCallNames();

// The first `callsToPass` such calls succeed; the one after them fails.
void planFault(HostCall call, KyDbHandle handle, Qarn::ErrorStatus status, int callsToPass = 0);
void clearFaults();
int plannedFaultCount();

// The status a call on `id` must fail with now (using the plan up), or eOk.
Qarn::ErrorStatus takeFault(HostCall call, const KyDbObjectId& id);
// For a call with a read and a write form: the form's own plan first, then the call's.
Qarn::ErrorStatus takeFault(HostCall call, HostCall form, const KyDbObjectId& id);

// While one exists, no planned fault is taken.
class HostWorkScope {
 public:
  HostWorkScope();
  ~HostWorkScope();
  HostWorkScope(const HostWorkScope&) = delete;
  HostWorkScope& operator=(const HostWorkScope&) = delete;
};

}  // namespace ky::db
