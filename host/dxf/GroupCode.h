#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ky::dxf {

// The kind of value a group code carries, as the DXF reference assigns them.
enum class ValueType { String, Handle, Double, Int16, Int32, Int64, Bool, Binary };

// Whether a file may contain this group code at all.
bool isValidGroupCode(int code);
// Precondition: isValidGroupCode(code).
ValueType valueTypeOf(int code);

// Numbers as DXF writes them: surrounding blanks allowed, nothing else.
std::optional<double> parseDouble(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<std::uint64_t> parseHandle(std::string_view text);
// Whether a value's text is a valid value of its group code.
bool isValidValue(int code, std::string_view text);
bool isValidValue(ValueType type, std::string_view text);

// The shortest text that reads back as the same double, with a decimal point.
std::string formatDouble(double value);
std::string formatHandle(std::uint64_t handle);

// How a file spells its numbers, so that a number written again from its value reads as the file
// had it: the shortest text with a decimal point (formatDouble), the shortest without one, or a
// fixed count of decimals. Nothing for a text none of them gives back exactly.
std::optional<std::uint8_t> numberSpellingOf(std::string_view text);
// The value spelled so, or by formatDouble where that spelling would not read back as the value.
std::string spellNumber(double value, std::uint8_t spelling);

std::string_view trimBlanks(std::string_view text);

}  // namespace ky::dxf
