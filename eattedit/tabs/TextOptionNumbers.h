#pragma once

// The numbers of the Text Options tab as texts in the drawing's current units: shown with all
// the precision the host offers, so that reading a text back gives the value it showed.

#include <optional>

#include "host/win/CString.h"

CString DistanceText(double value);
// `radians` as an angle in the current angular units.
CString AngleText(double radians);

// 0 for text that does not read as a number.
double ReadDistanceText(const CString& text);
// Empty for text that does not read as a distance.
std::optional<double> DistanceOf(const CString& text);
// In radians.
double ReadAngleText(const CString& text);
