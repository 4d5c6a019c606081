/*
 * Opens database objects for read, turns them into readings and dumps, and closes them again. The
 * way in runs from a handle to an id to an OpenedObject, which closes its object when it goes out
 * of scope, so early returns need no cleanup. A dump goes from the layouts to their block
 * references and on to the attributes, with the parent held open meanwhile. It leaves out what
 * cannot be opened, whereas readEntityProperty and editTarget give a reason.
 */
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
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

// The shell's own opens and closes are host work: they never use up a fault planned for the
// module's calls.
struct Closer {
  // Closes the object rather than deleting it, since the database owns it. The scope is opened
  // here because this can run after the caller's own scope has ended, as it does in
  // readEntityProperty.
  void operator()(KyDbObject* object) const {
    ky::db::HostWorkScope hostWork;
    object->close();
  }
};
using OpenedObject = std::unique_ptr<KyDbObject, Closer>;

// Whether an erased object opens too, for a message that says it is erased.
enum class Erased { Skip, Open };

// Any failure to open gives null, whatever the error, so callers test the pointer alone.
OpenedObject openById(KyDbObjectId id, Erased erased = Erased::Skip) {
  ky::db::HostWorkScope hostWork;
  KyDbObject* object = nullptr;
  if (kydbOpenKyDbObject(object, id, KyDb::kForRead, erased == Erased::Open) != Qarn::eOk) return nullptr;
  return OpenedObject(object);
}

OpenedObject openByHandle(KyDbDatabase& database, std::uint64_t handle, Erased erased = Erased::Skip) {
  ky::db::HostWorkScope hostWork;
  KyDbObjectId id;
  if (database.getKyDbObjectId(id, false, KyDbHandle(handle)) != Qarn::eOk) return nullptr;
  return openById(id, erased);
}

// The order here is the order in the dump. Each name must be in the property table, because
// dumpEntity uses the result of findProperty without testing it.
const char* const kDumped[] = {"tag",      "value", "layer",    "style",     "height",
                               "position", "color", "linetype", "invisible", "field"};

EntityDump dumpEntity(const KyDbEntity& entity) {
  EntityDump dump;
  dump.type = entityTypeName(entity);
  dump.handle = entity.objectHandle().value();
  for (const char* name : kDumped) {
    PropertyReading reading = entityValue(entity, findProperty(name)->property);
    // An entity without a field reads as "none", which is left out of the dump to keep it short.
    // Properties that the entity's class lacks have no value and are dropped too.
    bool noField = std::string_view(name) == "field" && reading.value == u"none";
    if (reading.value && !noField) dump.properties.emplace_back(name, *reading.value);
  }
  return dump;
}

// Model space first, then paper space and the other layouts, in the block table's order: a title
// block usually sits on a layout.
std::vector<KyDbObjectId> layoutBlockIds(KyDbDatabase& database) {
  // Model space has to stay at index 0, where the loop below looks to avoid listing it twice. It
  // is also the whole result when the block table cannot be opened.
  std::vector<KyDbObjectId> ids{database.modelSpaceId()};
  OpenedObject table = openById(database.blockTableId());
  auto* blocks = table ? KyDbBlockTable::cast(table.get()) : nullptr;
  if (!blocks) return ids;
  for (KyDbObjectId id : blocks->recordIds()) {
    OpenedObject record = openById(id);
    auto* block = record ? KyDbBlockTableRecord::cast(record.get()) : nullptr;
    // Ordinary block definitions are passed over, so references nested inside a block are not
    // listed.
    if (block && id != ids[0] && !block->isErased() && block->isLayout()) ids.push_back(id);
  }
  return ids;
}

void appendBlockReferences(const KyDbBlockTableRecord& space, std::vector<EntityDump>& result) {
  ky::db::HostWorkScope hostWork;
  bool model = space.objectId() == space.database()->modelSpaceId();
  for (KyDbObjectId id : space.entityIds()) {
    OpenedObject object = openById(id);
    auto* reference = object ? KyDbBlockReference::cast(object.get()) : nullptr;
    if (!reference || reference->isErased()) continue;
    EntityDump dump = dumpEntity(*reference);
    dump.properties.emplace_back("block", blockName(*reference));
    // Names the layout's block, and is left out for model space, so a reference without it lies
    // there.
    if (!model) dump.properties.emplace_back("space", space.nameConst());
    for (KyDbObjectId attributeId : reference->attributeIds()) {
      OpenedObject attribute = openById(attributeId);
      auto* entity = attribute ? KyDbEntity::cast(attribute.get()) : nullptr;
      if (entity && !entity->isErased()) dump.children.push_back(dumpEntity(*entity));
    }
    result.push_back(std::move(dump));
  }
}

}  // namespace

PropertyReading readEntityProperty(KyDbDatabase& database, std::uint64_t handle, Property property) {
  OpenedObject object = openByHandle(database, handle);
  auto* entity = object ? KyDbEntity::cast(object.get()) : nullptr;
  // The same answer covers a handle that opens nothing and an object that is not an entity.
  if (!entity) return {std::nullopt, "no entity with that handle"};
  // Reading a value can open further objects, such as a text style record or a field, so this is
  // host work as well.
  ky::db::HostWorkScope hostWork;
  return entityValue(*entity, property);
}

bool objectExistsIn(KyDbDatabase& database, std::uint64_t handle) {
  OpenedObject object = openByHandle(database, handle);
  return object && !object->isErased();
}

std::vector<EntityDump> dumpBlockReferences(KyDbDatabase& database) {
  std::vector<EntityDump> result;
  for (KyDbObjectId spaceId : layoutBlockIds(database)) {
    OpenedObject space = openById(spaceId);
    auto* block = space ? KyDbBlockTableRecord::cast(space.get()) : nullptr;
    if (block) appendBlockReferences(*block, result);
  }
  return result;
}

Problem editTarget(KyDbDatabase& database, std::uint64_t handle, KyDbObjectId& target) {
  // Erased objects are opened too, so that the message can tell an erased attribute from an
  // unknown handle.
  OpenedObject object = openByHandle(database, handle, Erased::Open);
  if (!object) return "the handle of an object of the drawing";
  // Set before the checks on attributes, so target counts just when the returned Problem is empty.
  target = object->objectId();
  if (!KyDbAttribute::cast(object.get())) return {};
  // The parenthesis opened here is closed by the ending that each failing return adds.
  std::string attribute = "an attribute of a block reference (attribute " + hexHandle(handle);
  if (object->isErased()) return attribute + " is erased)";
  OpenedObject owner = openById(object->ownerId(), Erased::Open);
  if (!owner || !KyDbBlockReference::cast(owner.get())) return attribute + " belongs to no block reference)";
  if (owner->isErased()) return attribute + " belongs to an erased block reference)";
  // The attribute's own id is replaced by that of the block reference, which is what gets opened.
  target = owner->objectId();
  return {};
}

}  // namespace ky::shell
