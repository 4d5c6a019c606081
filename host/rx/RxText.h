#pragma once

// UTF-8 at the run-time layer's edges: module file names for the loader, messages for the
// error stream. Invalid input becomes U+FFFD rather than being dropped.

#include <string>
#include <string_view>

namespace ky::rx {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

}  // namespace ky::rx
