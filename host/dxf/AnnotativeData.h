#pragma once

#include "host/db/RawTags.h"

#include <optional>

namespace ky::dxf {

// Whether an object is annotative is said in its extension data: the application
// "AcadAnnotative" with 1000 "AnnotativeData" and a 1002 group whose second 1070 is the flag.
std::optional<bool> annotativeIn(const db::RawTags& xdata);
// The extension data saying `annotative`: unchanged when it already says so, the flag written
// over when it says otherwise, the application's data added when there is none and the flag is set.
db::RawTags withAnnotative(const db::RawTags& xdata, bool annotative);

}  // namespace ky::dxf
