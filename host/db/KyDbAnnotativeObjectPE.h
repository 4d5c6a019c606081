#pragma once

// The annotative protocol extension, offered by attributes, block references and text styles:
// `KyDbAnnotativeObjectPE::cast(object->queryX(KyDbAnnotativeObjectPE::desc()))`.

#include "host/db/KyDbObject.h"

class KyDbAnnotativeObjectPE : public KyRxObject {
 public:
  KYRX_DECLARE_MEMBERS(KyDbAnnotativeObjectPE)

  bool annotative(const KyDbObject* object) const;
  // The object must be writable.
  Qarn::ErrorStatus setAnnotative(KyDbObject* object, bool annotative);
  bool forceAnnotative(KyDbObject* object);

  // The one extension object of the host, and whether an object's class offers it.
  static KyDbAnnotativeObjectPE* instance();
  static bool offeredBy(const KyDbObject& object);
};
