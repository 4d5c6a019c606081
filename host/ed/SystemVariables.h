#pragma once

// The table behind kyedGetVar and kyedSetVar, with typed access for the host's own code (a
// session script's `set` and `expect var`).

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ky::ed {

enum class VarKind { Short, Long, Real, Text };

using VarValue = std::variant<long, double, std::u16string>;

struct SysVarInfo {
  VarKind kind;
  double minimum;  // the range of numeric variables
  double maximum;
};

std::optional<SysVarInfo> sysVarInfo(std::u16string_view name);
std::optional<VarValue> sysVarValue(std::u16string_view name);

// Sets a variable to a value of its kind (an integer for Short and Long, a number for Real);
// answers an error message, or an empty one on success.
std::string setSysVar(std::u16string_view name, const VarValue& value);

// Sets a variable from text as a person writes it ("4", "0.5", a string); answers an error
// message, or an empty one on success.
std::string setSysVarFromText(std::u16string_view name, std::u16string_view text);

}  // namespace ky::ed
