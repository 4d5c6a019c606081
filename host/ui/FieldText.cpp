/*
 * Keeps the content as an ordered list of runs and finds positions by adding up run lengths from
 * the start. Ranges go through widenToFields before they are used, whether to choose what a key
 * removes or to replace text. After a replacement mergeTextRuns restores the form that appendText
 * also keeps: no text run is empty and no two stand side by side.
 */
#include "host/ui/FieldText.h"

#include <algorithm>
#include <cassert>

namespace ky::ui {

void FieldText::appendText(std::u16string_view text) {
  if (text.empty()) return;
  if (!m_runs.empty() && !m_runs.back().isField()) {
    m_runs.back().text += text;
    return;
  }
  m_runs.push_back({std::u16string(text), kNoField});
}

void FieldText::appendField(std::u16string_view shown, int fieldKey) {
  assert(!shown.empty() && "a field must show at least one character to be reachable");
  assert(fieldKey != kNoField);
  m_runs.push_back({std::u16string(shown), fieldKey});
}

std::u16string FieldText::visibleText() const {
  std::u16string text;
  for (const TextRun& run : m_runs) text += run.text;
  return text;
}

std::size_t FieldText::length() const {
  std::size_t length = 0;
  for (const TextRun& run : m_runs) length += run.text.size();
  return length;
}

bool FieldText::hasFields() const {
  return std::any_of(m_runs.begin(), m_runs.end(), [](const TextRun& run) { return run.isField(); });
}

std::vector<int> FieldText::fieldKeys() const {
  std::vector<int> keys;
  for (const TextRun& run : m_runs)
    if (run.isField()) keys.push_back(run.fieldKey);
  return keys;
}

// Swaps reversed ends and limits both to the length. With "ab", a field shown as "XYZ" and "c",
// the field covers 2 to 5: the range 3 to 6 grows to 2 to 6, while a caret at 4 moves behind the
// field to 5 and selects nothing.
TextRange FieldText::widenToFields(TextRange range) const {
  if (range.start > range.end) std::swap(range.start, range.end);
  std::size_t end = std::min(range.end, length());
  range.start = std::min(range.start, end);
  range.end = end;
  std::size_t runStart = 0;
  for (const TextRun& run : m_runs) {
    std::size_t runEnd = runStart + run.text.size();
    bool caretInside = range.empty() && range.start > runStart && range.start < runEnd;
    if (run.isField() && caretInside) return {runEnd, runEnd};
    if (run.isField()) {
      if (range.start > runStart && range.start < runEnd) range.start = runStart;
      if (range.end > runStart && range.end < runEnd) range.end = runEnd;
    }
    runStart = runEnd;
  }
  return range;
}

TextRange FieldText::backspaceRange(std::size_t caret) const {
  // The first widening moves a caret out of a field, the second grows the one character to the
  // whole field. With a field at 2 to 5, a caret at 5 gives 4 to 5 and then 2 to 5.
  caret = widenToFields({caret, caret}).start;
  if (caret == 0) return {0, 0};
  return widenToFields({caret - 1, caret});
}

TextRange FieldText::deleteRange(std::size_t caret) const {
  caret = widenToFields({caret, caret}).end;
  if (caret >= length()) return {caret, caret};
  return widenToFields({caret, caret + 1});
}

bool FieldText::holdsField(TextRange range) const {
  range = widenToFields(range);
  std::size_t runStart = 0;
  for (const TextRun& run : m_runs) {
    std::size_t runEnd = runStart + run.text.size();
    // After widening, a field that overlaps the range lies wholly inside it, so testing for full
    // containment is enough.
    if (run.isField() && runStart >= range.start && runEnd <= range.end && !range.empty()) return true;
    runStart = runEnd;
  }
  return false;
}

std::vector<int> FieldText::replace(TextRange range, std::u16string_view text) {
  range = widenToFields(range);
  std::vector<TextRun> before;
  std::vector<TextRun> after;
  std::vector<int> removed;
  std::size_t runStart = 0;
  for (TextRun& run : m_runs) {
    std::size_t runEnd = runStart + run.text.size();
    // Runs that only touch the range are kept whole. For an empty range inside a text run neither
    // of the first two cases applies, so the run is split: "abcd" at 2 gives "ab" before and "cd"
    // after.
    if (runEnd <= range.start) {
      before.push_back(std::move(run));
    } else if (runStart >= range.end) {
      after.push_back(std::move(run));
    } else if (run.isField()) {
      // Widening ensures that a field reaching this case is covered completely, so it can be
      // dropped without leaving part of its text.
      removed.push_back(run.fieldKey);
    } else {
      if (runStart < range.start) before.push_back({run.text.substr(0, range.start - runStart), kNoField});
      if (runEnd > range.end) after.push_back({run.text.substr(range.end - runStart), kNoField});
    }
    runStart = runEnd;
  }
  // This run is empty for a plain deletion; mergeTextRuns drops it and joins the text on both
  // sides.
  before.push_back({std::u16string(text), kNoField});
  for (TextRun& run : after) before.push_back(std::move(run));
  m_runs = std::move(before);
  mergeTextRuns();
  return removed;
}

void FieldText::mergeTextRuns() {
  std::vector<TextRun> merged;
  for (TextRun& run : m_runs) {
    if (!run.isField() && run.text.empty()) continue;
    if (!run.isField() && !merged.empty() && !merged.back().isField()) {
      merged.back().text += run.text;
      continue;
    }
    merged.push_back(std::move(run));
  }
  m_runs = std::move(merged);
}

}  // namespace ky::ui
