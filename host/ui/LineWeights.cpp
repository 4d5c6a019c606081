/*
 * Tells whether a value is in the standard table and writes a lineweight as millimetres.
 */
#include "host/ui/LineWeights.h"

#include <algorithm>
#include <cstdio>

namespace ky::ui {

bool isStandardLineWeight(int lineWeight) {
  return std::find(kStandardLineWeights.begin(), kStandardLineWeights.end(), lineWeight) != kStandardLineWeights.end();
}

std::u16string lineWeightLabel(int lineWeight) {
  char text[32];
  // Two padded digits keep 9 as "0.09 mm"; 211 gives "2.11 mm".
  std::snprintf(text, sizeof text, "%d.%02d mm", lineWeight / 100, lineWeight % 100);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace ky::ui
