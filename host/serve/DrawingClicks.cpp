// Clicks on the drawing: the answer to a pick, or a double click that opens the editor, each
// written as the script line that does the same.

#include <cstdio>

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbDatabase.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickIndex.h"
#include "host/ed/ReadOpen.h"
#include "host/serve/PageActions.h"

namespace ky::serve {
namespace {

std::string coordinates(double x, double y) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.9f,%.9f", x, y);
  return buffer;
}

bool hasAttributes(KyDbObjectId id) {
  ky::ed::ReadOpen<KyDbBlockReference> reference(id);
  return reference && !reference->attributeIds().empty();
}

}  // namespace

PageLine drawingClick(double x, double y, double tolerance, bool isDouble, std::optional<Waiting> waiting) {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  KyDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return {{}, "no drawing is open"};
  KyGePoint3d point{x, y, 0.0};
  if (waiting == Waiting::Pick) {
    if (!ky::ed::currentPickIndex(*database).topLevelAt(point).isNull()) return {"pick at " + coordinates(x, y), {}};
    ky::ed::HitTester near(tolerance);
    KyDbObjectId found = near.topLevelAt(*database, point);
    if (found.isNull()) return {"pick at " + coordinates(x, y), {}};
    return {"pick " + near.innermostAt(found, point).handle().text(), {}};
  }
  if (waiting) return {{}, "the drawing takes clicks for a pick, and none waits"};
  if (!isDouble) return {{}, {}};
  ky::ed::HitTester near(tolerance);
  KyDbObjectId found = near.topLevelAt(*database, point);
  if (found.isNull() || !hasAttributes(found)) return {{}, "no block reference with attributes there"};
  // The host's double click hands the editor the block reference, whichever of its parts is hit.
  return {"edit " + found.handle().text(), {}};
}

}  // namespace ky::serve
