#pragma once

// What the distance and angle conversions share: turning UTF-16 text into ASCII and numbers,
// fixed-point text, and handing results to the caller's buffer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/db/KyChar.h"

namespace ky::db {

enum class Zeros { Keep, Trim };

// Trimmed ASCII (the degree sign read as 'd'); none for other characters or blank text.
std::optional<std::string> asciiText(const KyChar* text);
// A whole text as one finite real number.
std::optional<double> wholeNumber(std::string_view text);
std::string fixedText(double value, int precision, Zeros zeros);
// RTNORM with the value stored, or RTERROR when there is none.
int numberResult(std::optional<double> value, double* out);
// RTNORM when `text` fits `buffer`; otherwise RTERROR and an empty buffer.
int storeText(const std::string& text, KyChar* buffer, std::size_t bufferLength);

}  // namespace ky::db
