#pragma once

// The lineweights a person can choose, in hundredths of a millimetre, and how a list shows them.

#include <array>
#include <string>

namespace ky::ui {

constexpr int kLineWeightByLayer = -1;
constexpr int kLineWeightByBlock = -2;
constexpr int kLineWeightDefault = -3;

constexpr std::array<int, 24> kStandardLineWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                      53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

bool isStandardLineWeight(int lineWeight);

// "0.25 mm" for 25.
std::u16string lineWeightLabel(int lineWeight);

}  // namespace ky::ui
