#pragma once

// The system variables the host knows, each with its kind, its range and where it is kept.

#include <optional>
#include <string>
#include <string_view>

#include "host/ed/SystemVariables.h"

namespace ky::ed {

using Getter = std::optional<VarValue> (*)();
// Answers an error message, or an empty one on success.
using Setter = std::string (*)(const VarValue&);

struct SysVarEntry {
  std::u16string_view name;
  SysVarInfo info;
  Getter get;
  Setter set;
};

// The variable named `name` (case does not matter), or null.
const SysVarEntry* findSysVar(std::u16string_view name);

}  // namespace ky::ed
