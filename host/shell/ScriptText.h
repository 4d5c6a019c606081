#pragma once

// Session scripts are UTF-8 files; the host works in UTF-16. These are the only conversions
// between the two in the shell, so that a script's text reaches the dialog unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ky::shell {

// Empty when `utf8` is not well-formed UTF-8.
std::optional<std::u16string> fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// `text` as a script string literal: double-quoted, with \" \\ and \n escaped.
std::string literal(std::u16string_view text);

// A handle as scripts write it: upper-case hexadecimal.
std::string hexHandle(std::uint64_t handle);

}  // namespace ky::shell
