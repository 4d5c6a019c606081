#pragma once

// Colors as a person types and reads them: "30" for an index color, "255,128,0" for a true
// color, and the words ByLayer and ByBlock.

#include <optional>
#include <string>

#include "host/db/KyCmColor.h"

namespace ky::ui {

std::u16string colorText(const KyCmColor& color);

// Nothing for text that is no color (an index outside 1 to 255, a component outside 0 to 255).
std::optional<KyCmColor> parseColorText(const std::u16string& text);

}  // namespace ky::ui
