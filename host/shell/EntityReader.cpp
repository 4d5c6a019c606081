#include "host/shell/EntityReader.h"

#include <memory>
#include <string_view>

#include "host/db/FaultInjection.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/OpenObject.h"
#include "host/shell/EntityValues.h"

namespace ky::shell {
namespace {

struct Closer {
  void operator()(KyDbObject* object) const { object->close(); }
};
using OpenedObject = std::unique_ptr<KyDbObject, Closer>;

OpenedObject openByHandle(KyDbDatabase& database, std::uint64_t handle) {
  ky::db::HostWorkScope hostWork;
  KyDbObjectId id;
  if (database.getKyDbObjectId(id, false, KyDbHandle(handle)) != Qarn::eOk) return nullptr;
  KyDbObject* object = nullptr;
  if (kydbOpenKyDbObject(object, id, KyDb::kForRead) != Qarn::eOk) return nullptr;
  return OpenedObject(object);
}

OpenedObject openById(KyDbObjectId id) {
  ky::db::HostWorkScope hostWork;
  KyDbObject* object = nullptr;
  if (kydbOpenKyDbObject(object, id, KyDb::kForRead) != Qarn::eOk) return nullptr;
  return OpenedObject(object);
}

const char* const kDumped[] = {"tag",      "value", "layer",    "style",     "height",
                               "position", "color", "linetype", "invisible", "field"};

EntityDump dumpEntity(const KyDbEntity& entity) {
  EntityDump dump;
  dump.type = entityTypeName(entity);
  dump.handle = entity.objectHandle().value();
  for (const char* name : kDumped) {
    PropertyReading reading = entityValue(entity, findProperty(name)->property);
    bool noField = std::string_view(name) == "field" && reading.value == u"none";
    if (reading.value && !noField) dump.properties.emplace_back(name, *reading.value);
  }
  return dump;
}

}  // namespace

PropertyReading readEntityProperty(KyDbDatabase& database, std::uint64_t handle, Property property) {
  OpenedObject object = openByHandle(database, handle);
  auto* entity = object ? KyDbEntity::cast(object.get()) : nullptr;
  if (!entity) return {std::nullopt, "no entity with that handle"};
  ky::db::HostWorkScope hostWork;
  return entityValue(*entity, property);
}

bool objectExistsIn(KyDbDatabase& database, std::uint64_t handle) {
  OpenedObject object = openByHandle(database, handle);
  return object && !object->isErased();
}

std::vector<EntityDump> dumpBlockReferences(KyDbDatabase& database) {
  std::vector<EntityDump> result;
  OpenedObject space = openById(database.modelSpaceId());
  auto* block = space ? KyDbBlockTableRecord::cast(space.get()) : nullptr;
  if (!block) return result;
  ky::db::HostWorkScope hostWork;
  for (KyDbObjectId id : block->entityIds()) {
    OpenedObject object = openById(id);
    auto* reference = object ? KyDbBlockReference::cast(object.get()) : nullptr;
    if (!reference || reference->isErased()) continue;
    EntityDump dump = dumpEntity(*reference);
    dump.properties.emplace_back("block", blockName(*reference));
    for (KyDbObjectId attributeId : reference->attributeIds()) {
      OpenedObject attribute = openById(attributeId);
      auto* entity = attribute ? KyDbEntity::cast(attribute.get()) : nullptr;
      if (entity && !entity->isErased()) dump.children.push_back(dumpEntity(*entity));
    }
    result.push_back(std::move(dump));
  }
  return result;
}

}  // namespace ky::shell
