#pragma once

// The content of the field edit: runs of plain text and fields, each field shown as the text of
// its value and handled as one unit. Positions count what the user sees, so a caret or a
// selection never falls inside a field: ranges are widened to whole fields before any edit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ky::ui {

struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool empty() const { return start == end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// A field run carries the key under which its owner keeps the field object.
constexpr int kNoField = -1;

struct TextRun {
  std::u16string text;
  int fieldKey = kNoField;
  bool isField() const { return fieldKey != kNoField; }
};

class FieldText {
 public:
  void clear() { m_runs.clear(); }
  void appendText(std::u16string_view text);
  void appendField(std::u16string_view shown, int fieldKey);

  const std::vector<TextRun>& runs() const { return m_runs; }
  std::u16string visibleText() const;
  std::size_t length() const;
  bool hasFields() const;
  std::vector<int> fieldKeys() const;

  // The range grown at both ends so that it cuts no field.
  TextRange widenToFields(TextRange range) const;

  // What Backspace and Delete remove at `caret` with nothing selected: one character, or the
  // whole field beside the caret. Empty at the start (Backspace) or the end (Delete).
  TextRange backspaceRange(std::size_t caret) const;
  TextRange deleteRange(std::size_t caret) const;

  bool holdsField(TextRange range) const;

  // Replaces `range` (widened to whole fields) by plain text; answers the keys of the fields
  // removed, which the owner then releases.
  std::vector<int> replace(TextRange range, std::u16string_view text);

 private:
  void mergeTextRuns();

  std::vector<TextRun> m_runs;
};

}  // namespace ky::ui
