#pragma once

#include "host/db/KyDbDatabase.h"
#include "host/dxf/RecordFields.h"

#include <optional>
#include <string>
#include <vector>

namespace ky::dxf {

// Entities of drawings with named plot styles refer to their style by the handle of its entry
// in the plot style name dictionary (ACAD_PLOTSTYLENAME of the named objects dictionary).
struct PlotStyleName {
  std::u16string name;
  std::string handle;
  // The dictionary's default entry, which an entity can name by its plot style type alone.
  bool isDefault = false;
};
std::vector<PlotStyleName> plotStyleNames(const KyDbDatabase& database);

const PlotStyleName* findPlotStyleByHandle(const std::vector<PlotStyleName>& names, std::string_view handle);
const PlotStyleName* findPlotStyleByName(const std::vector<PlotStyleName>& names, std::u16string_view name);

// An entity's plot style type (group 380): by layer, by block, the dictionary's default entry, or
// the entry its handle names (group 390), which a file with the handle alone means too.
inline constexpr std::int64_t kPlotStyleByLayer = 0;
inline constexpr std::int64_t kPlotStyleByBlock = 1;
inline constexpr std::int64_t kPlotStyleByDefault = 2;
inline constexpr std::int64_t kPlotStyleByHandle = 3;
// The plot style an entity's groups give it; "ByLayer" where they give none, or name an entry
// the dictionary lacks.
std::u16string plotStyleOf(const RecordFields& fields, const std::vector<PlotStyleName>& names);

}  // namespace ky::dxf
