#pragma once

// The rules behind the Text Options tab that need no dialog: the justification table and its
// two lists, which justifications a vertical style allows, which fix the height or the
// rotation, the limits of the number edits, and the oblique angle rule.

#include <cstdint>
#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"
#include "host/win/WinTypes.h"

// One row of the justification list, in the host's text modes (KyDbText) and multi-line
// attachment (KyDbMText).
struct JustificationEntry {
  std::int32_t horzMode;
  std::int32_t vertMode;
  bool allowedWithVertical;
  std::int32_t attachment;
  bool forMText;
  std::int32_t labelId;
};

// The order is the order the user sees.
inline constexpr JustificationEntry kJustificationTable[] = {
    {0, 0, true, 1, false, kStrJustifyLeft},         {3, 0, true, 1, false, kStrJustifyAligned},
    {5, 0, false, 1, false, kStrJustifyFit},         {1, 0, true, 1, false, kStrJustifyCenter},
    {4, 0, true, 1, false, kStrJustifyMiddle},       {2, 0, true, 1, false, kStrJustifyRight},
    {0, 3, false, 1, true, kStrJustifyTopLeft},      {1, 3, false, 2, true, kStrJustifyTopCenter},
    {2, 3, false, 3, true, kStrJustifyTopRight},     {0, 2, false, 4, true, kStrJustifyMiddleLeft},
    {1, 2, false, 5, true, kStrJustifyMiddleCenter}, {2, 2, false, 6, true, kStrJustifyMiddleRight},
    {0, 1, false, 7, true, kStrJustifyBottomLeft},   {1, 1, false, 8, true, kStrJustifyBottomCenter},
    {2, 1, false, 9, true, kStrJustifyBottomRight},
};
inline constexpr int kJustificationRowCount = static_cast<int>(std::size(kJustificationTable));

// A multi-line attribute's list holds only the rows from this one on.
inline constexpr int kMTextRowOffset = 6;
inline constexpr int kAlignedRow = 1;
inline constexpr int kFitRow = 2;

enum class JustificationList { SingleLine, MultiLine };

// The number of entries of the list.
int JustificationListSize(JustificationList list);
// The table row of list index `index`, or -1 when the list has no such entry.
int JustificationRow(JustificationList list, int index);
// The list index that shows a record's justification: by attachment for a multi-line
// attribute, by the two modes otherwise; 0 when no row matches.
int RecordJustificationIndex(JustificationList list, std::int32_t horzMode, std::int32_t vertMode,
                             std::int32_t attachment);

enum class TextStyleDirection { Horizontal, Vertical };

// Whether row `row` may be used with a style of that direction; an unknown row never may.
bool JustificationAllowed(TextStyleDirection direction, int row);

// Aligned text takes its height from its two points; aligned and fit text take their rotation.
bool HeightEnabledByRow(int row);
bool RotationEnabledByRow(int row);
// A style's fixed height leaves the height nothing to choose either.
enum class StyleHeight { Free, Fixed };
bool HeightEnabled(StyleHeight styleHeight, int row);

// Style masks of the framework's number edits.
inline constexpr DWORD kHeightEditMask = 0x640;
inline constexpr DWORD kRotationEditMask = 0x240;
inline constexpr DWORD kWidthFactorEditMask = 0xE40;
inline constexpr DWORD kObliqueEditMask = 0x240;
inline constexpr DWORD kBoundaryWidthEditMask = 0xE40;
// The range of the width factor and the boundary width.
inline constexpr double kScaleEditLow = 0.01;
inline constexpr double kScaleEditHigh = 100.0;

// Oblique angles (radians) strictly between 85° and 275° slant the text too far.
inline constexpr double kObliqueRejectAbove = 1.4835298641951802;
inline constexpr double kObliqueRejectBelow = 4.799655442984406;
bool ObliqueAngleAllowed(double radians);
