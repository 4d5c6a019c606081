#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace ky::dxf {

// Where an error was found: a line of an ASCII file or a byte offset of a binary one.
enum class Position { None, Line, Byte };

struct DxfError {
  Position position = Position::None;
  std::uint64_t where = 0;
  std::string message;

  static DxfError atLine(std::uint64_t line, std::string message) { return {Position::Line, line, std::move(message)}; }
  static DxfError atByte(std::uint64_t offset, std::string message) {
    return {Position::Byte, offset, std::move(message)};
  }
  static DxfError general(std::string message) { return {Position::None, 0, std::move(message)}; }

  // "line 12: bad group code 'x'", the form every reader error is shown in.
  std::string text() const;
};

// A text of a file as an error shows it: in quotes, its first `shown` characters, control
// characters and bytes that are not UTF-8 as \xNN, so that a message stays one printable line.
std::string printableQuoted(std::string_view text, std::size_t shown = 40);

// A value or the error that kept it from being made.
template <class T>
class DxfResult {
 public:
  DxfResult(T value) : m_state(std::move(value)) {}
  DxfResult(DxfError error) : m_state(std::move(error)) {}

  explicit operator bool() const { return std::holds_alternative<T>(m_state); }
  T& value() {
    assert(*this && "value of a failed result");
    return std::get<T>(m_state);
  }
  const DxfError& error() const {
    assert(!*this && "error of a successful result");
    return std::get<DxfError>(m_state);
  }

 private:
  std::variant<T, DxfError> m_state;
};

}  // namespace ky::dxf
