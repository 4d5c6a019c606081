/*
 * Holds the program's single set of unit settings, created on first use.
 */
#include "host/ed/DrawingUnitVariables.h"

namespace ky::ed {

UnitVariables& unitVariables() {
  static UnitVariables variables;
  return variables;
}

}  // namespace ky::ed
