#pragma once

#include "host/db/KyDbDatabase.h"

#include <string>
#include <vector>

namespace ky::dxf {

// Entities of drawings with named plot styles refer to their style by the handle of its entry
// in the plot style name dictionary (ACAD_PLOTSTYLENAME of the named objects dictionary).
struct PlotStyleName {
  std::u16string name;
  std::string handle;
};
std::vector<PlotStyleName> plotStyleNames(const KyDbDatabase& database);

const PlotStyleName* findPlotStyleByHandle(const std::vector<PlotStyleName>& names, std::string_view handle);
const PlotStyleName* findPlotStyleByName(const std::vector<PlotStyleName>& names, std::u16string_view name);

}  // namespace ky::dxf
