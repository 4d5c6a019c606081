#pragma once

// One property of an open entity, written as session scripts write it.

#include <string>

#include "host/shell/HostServices.h"

class KyDbEntity;
class KyDbBlockReference;

namespace ky::shell {

PropertyReading entityValue(const KyDbEntity& entity, Property property);

// "ATTRIB", "INSERT", "TEXT", ... as in DXF.
std::string entityTypeName(const KyDbEntity& entity);
std::u16string blockName(const KyDbBlockReference& reference);

}  // namespace ky::shell
