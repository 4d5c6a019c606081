#pragma once

// A working drawing with one block reference for each case the selection must tell apart, and
// the editor tests' input source, which answers from a list. Attributes are 2 units high, 10 units above their
// reference's insertion point and the next 10 units further up.
//
//   title        "TITLE" at (100,100): NAME and NUMBER, both editable
//   plate        "PLATE" at (200,100): only a constant and an invisible attribute
//   lockedRef    "TITLE" at (300,100) on the locked layer: NAME
//   lockedAtt    "TITLE" at (400,100): NAME on the locked layer
//   hiddenLocked "TITLE" at (500,100): NAME editable; an invisible and a constant one on the
//                locked layer
//   door         "*U1" at (600,100), the anonymous form of the dynamic block "DOOR": WIDTH
//   line         a line from (0,0) to (10,0)

#include <memory>
#include <string>
#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyGe.h"
#include "host/win/InputSource.h"
#include "tests/host/ed/EditorTestDrawing.h"

class ModuleTestDrawing {
 public:
  ModuleTestDrawing();
  ~ModuleTestDrawing();
  ModuleTestDrawing(const ModuleTestDrawing&) = delete;
  ModuleTestDrawing& operator=(const ModuleTestDrawing&) = delete;

  static std::string HandleOf(KyDbObjectId id);

  KyDbObjectId m_partsLayer;
  KyDbObjectId m_lockedLayer;
  KyDbObjectId m_title;
  KyDbObjectId m_titleName;
  KyDbObjectId m_plate;
  KyDbObjectId m_lockedRef;
  KyDbObjectId m_lockedAtt;
  KyDbObjectId m_hiddenLocked;
  KyDbObjectId m_door;
  KyDbObjectId m_line;

 private:
  enum class Mode { Editable, Constant, Invisible };

  KyDbObjectId AddLayer(const KyChar* name, bool locked);
  KyDbObjectId AddBlock(const KyChar* name);
  KyDbObjectId AddReference(KyDbObjectId blockId, KyGePoint3d at, KyDbObjectId layerId);
  KyDbObjectId AddAttribute(KyDbObjectId referenceId, const KyChar* tag, Mode mode, KyDbObjectId layerId);

  std::unique_ptr<KyDbDatabase> m_pDatabase;
};

// Each wait is answered with the next of `actions`, then with nothing.
ListedInput& Answer(ListedInput& input, const std::vector<ky::UserAction>& actions);
ky::UserAction PickHandle(KyDbObjectId id);
