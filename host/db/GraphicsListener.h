#pragma once

#include <vector>

#include "host/db/KyDbObjectId.h"

namespace ky::db {

// Told when a transaction's graphics are flushed; a display listens.
class GraphicsListener {
 public:
  virtual ~GraphicsListener() = default;
  virtual void graphicsFlushed(const std::vector<KyDbObjectId>& modified) = 0;
};

}  // namespace ky::db
