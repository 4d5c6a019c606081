#pragma once

#include <string_view>

namespace ky::win {

// Text order without regard to case (full case folding): below zero, zero or above, as
// u_strCaseCompare orders. ASCII text, nearly every name, is folded without ICU.
int compareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace ky::win
