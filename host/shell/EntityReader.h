#pragma once

// Reads a drawing's entities by handle, and writes their properties as session scripts write
// them. Everything goes through the database's own interface, opened for read as host work, so
// that reading never uses up a fault a script planned for the module.

#include <cstdint>
#include <vector>

#include "host/db/KyDbObjectId.h"

#include "host/shell/HostServices.h"

class KyDbDatabase;

namespace ky::shell {

PropertyReading readEntityProperty(KyDbDatabase& database, std::uint64_t handle, Property property);
bool objectExistsIn(KyDbDatabase& database, std::uint64_t handle);

// Every block reference of model space and of the layouts, with its attributes under it.
std::vector<EntityDump> dumpBlockReferences(KyDbDatabase& database);

// What a double click on the object opens: an attribute stands for its block reference, any
// other object for itself. Empty when it can be opened, else why not.
Problem editTarget(KyDbDatabase& database, std::uint64_t handle, KyDbObjectId& target);

}  // namespace ky::shell
