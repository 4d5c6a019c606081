/*
 * Reads and sets the annotative state of the classes that offer it, through one shared object that
 * holds no state itself. Calls check the class first, then go to the text style's own flag or to
 * the entity's.
 */
#include "host/db/KyDbAnnotativeObjectPE.h"

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbSymbolTables.h"

KYRX_DEFINE_MEMBERS(KyDbAnnotativeObjectPE, KyRxObject)

KyDbAnnotativeObjectPE* KyDbAnnotativeObjectPE::instance() {
  // Created at the first call and owned by the program; callers must not delete it.
  static KyDbAnnotativeObjectPE extension;
  return &extension;
}

bool KyDbAnnotativeObjectPE::offeredBy(const KyDbObject& object) {
  return object.isKindOf(KyDbAttribute::desc()) || object.isKindOf(KyDbBlockReference::desc()) ||
         object.isKindOf(KyDbTextStyleTableRecord::desc());
}

bool KyDbAnnotativeObjectPE::annotative(const KyDbObject* object) const {
  if (object == nullptr || !offeredBy(*object)) return false;
  if (auto* style = KyDbTextStyleTableRecord::cast(object)) return style->annotative();
  // The cast relies on offeredBy: with text styles handled above, only attributes and block
  // references get here, and both are entities.
  return static_cast<const KyDbEntity*>(object)->annotativeFlag();
}

// The state is kept in extension data of the application "AcadAnnotative", which the drawing
// must then list.
Qarn::ErrorStatus KyDbAnnotativeObjectPE::setAnnotative(KyDbObject* object, bool annotative) {
  if (object == nullptr) return Qarn::eNullObjectId;
  if (!offeredBy(*object)) return Qarn::eNotApplicable;
  auto* style = KyDbTextStyleTableRecord::cast(object);
  Qarn::ErrorStatus status = style != nullptr ? style->setAnnotative(annotative)
                                              : static_cast<KyDbEntity*>(object)->setAnnotativeFlag(annotative);
  // Registration waits for the flag to be set, and an object outside a database has nowhere to
  // register. Turning the state off leaves the application listed.
  if (status == Qarn::eOk && annotative && object->database() != nullptr)
    object->database()->registerApplication(u"AcadAnnotative", *object);
  return status;
}

bool KyDbAnnotativeObjectPE::forceAnnotative(KyDbObject* object) { return setAnnotative(object, true) == Qarn::eOk; }
