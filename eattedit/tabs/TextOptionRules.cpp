/*
 * Answers the tab's questions from one constant table and keeps no state. The multi-line list is
 * the tail of the table the single-line list shows whole, so list indexes and table rows differ by
 * FirstRow, and the other rules expect table rows.
 */
#include "eattedit/tabs/TextOptionRules.h"

namespace {

int FirstRow(JustificationList list) { return list == JustificationList::MultiLine ? kMTextRowOffset : 0; }

bool IsRow(int row) { return row >= 0 && row < kJustificationRowCount; }

int MatchingRow(JustificationList list, std::int32_t horzMode, std::int32_t vertMode, std::int32_t attachment) {
  for (int row = FirstRow(list); row < kJustificationRowCount; ++row) {
    const JustificationEntry& entry = kJustificationTable[row];
    // Attachment 5 in the multi-line list matches row 10, which RecordJustificationIndex returns
    // as index 10 - 6 = 4. The single-line rows all carry attachment 1, so they must stay out of
    // this search.
    bool matches = list == JustificationList::MultiLine ? entry.forMText && entry.attachment == attachment
                                                        : entry.horzMode == horzMode && entry.vertMode == vertMode;
    if (matches) return row;
  }
  return -1;
}

}  // namespace

int JustificationListSize(JustificationList list) { return kJustificationRowCount - FirstRow(list); }

int JustificationRow(JustificationList list, int index) {
  if (index < 0 || index >= JustificationListSize(list)) return -1;
  return index + FirstRow(list);
}

int RecordJustificationIndex(JustificationList list, std::int32_t horzMode, std::int32_t vertMode,
                             std::int32_t attachment) {
  int row = MatchingRow(list, horzMode, vertMode, attachment);
  return row < 0 ? 0 : row - FirstRow(list);
}

bool JustificationAllowed(TextStyleDirection direction, int row) {
  if (!IsRow(row)) return false;
  return direction == TextStyleDirection::Horizontal || kJustificationTable[row].allowedWithVertical;
}

// Row -1, no selection, leaves the edit enabled.
bool HeightEnabledByRow(int row) { return row != kAlignedRow; }

bool RotationEnabledByRow(int row) { return row != kAlignedRow && row != kFitRow; }

bool HeightEnabled(StyleHeight styleHeight, int row) {
  return styleHeight == StyleHeight::Free && HeightEnabledByRow(row);
}

// Both limits themselves pass: 85° is allowed, 90° (about 1.571) is refused.
bool ObliqueAngleAllowed(double radians) { return !(radians > kObliqueRejectAbove && radians < kObliqueRejectBelow); }
