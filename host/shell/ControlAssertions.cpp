/*
 * Compares what a script line expects with the state of a single control. checkControl switches on
 * the line's kind and returns an empty optional when the control agrees, or else a short text that
 * says what was found instead. The helpers keep to the same convention, so their results are
 * passed straight on. Kinds that concern something other than one control end in an assert, so a
 * caller has to handle those elsewhere.
 */
#include "host/shell/ControlAssertions.h"

#include "host/shell/Assertions.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

using Outcome = std::optional<std::string>;

// On a mismatch the text names the actual state, not the wanted one: wanting true while the
// control is disabled gives "disabled".
Outcome flag(bool actual, bool wanted, const char* yes, const char* no) {
  if (actual == wanted) return std::nullopt;
  return std::string(actual ? yes : no);
}

// Controls of kind "list" are counted by rows, others by entries; entryText makes the same choice,
// so an index means the same in both.
int entryCount(const ControlState& state) {
  return state.kind == "list" ? static_cast<int>(state.rows.size()) : static_cast<int>(state.entries.size());
}

// Gives an empty text for an index out of range, such as the -1 of no selection. A list row is
// known by its first cell.
std::u16string entryText(const ControlState& state, int index) {
  if (index < 0 || index >= entryCount(state)) return {};
  if (state.kind != "list") return state.entries[static_cast<size_t>(index)];
  const auto& cells = state.rows[static_cast<size_t>(index)].cells;
  return cells.empty() ? std::u16string() : cells.front();
}

Outcome selected(const ControlState& state, const ItemRef& item) {
  // Built before the switch because each kind of mismatch reports the same thing: the index and
  // text of the selection, or "none".
  std::string got =
      state.selection < 0 ? "none" : std::to_string(state.selection) + " " + literal(entryText(state, state.selection));
  switch (item.kind) {
    case ItemKind::None:
      return state.selection < 0 ? Outcome() : got;
    case ItemKind::Index:
      return state.selection == item.index ? Outcome() : got;
    case ItemKind::Text:
      // The test for a selection is needed: without it, expecting an empty text would match a
      // control where nothing is selected.
      return state.selection >= 0 && entryText(state, state.selection) == item.text ? Outcome() : got;
  }
  return got;
}

Outcome row(const ControlState& state, int index, const std::vector<std::u16string>& cells) {
  if (index >= static_cast<int>(state.rows.size())) return std::to_string(state.rows.size()) + " rows";
  const ListRow& actual = state.rows[static_cast<size_t>(index)];
  std::string got;
  for (size_t i = 0; i < cells.size(); ++i) {
    // Reports as many cells as were expected; those the row lacks are shown as empty.
    got += (i ? " " : "") + literal(i < actual.cells.size() ? actual.cells[i] : u"");
  }
  // The size comes first because std::equal reads one actual cell for each expected one. Further
  // cells are ignored, so two expected cells match a row of four when its first two agree.
  bool same = actual.cells.size() >= cells.size() && std::equal(cells.begin(), cells.end(), actual.cells.begin());
  return same ? Outcome() : got;
}

Outcome rowColor(const ControlState& state, int index, RowColor wanted) {
  if (index >= static_cast<int>(state.rows.size())) return std::to_string(state.rows.size()) + " rows";
  RowColor color = state.rows[static_cast<size_t>(index)].color;
  return color == wanted ? Outcome() : std::string(rowColorName(color));
}

}  // namespace

const char* rowColorName(RowColor color) {
  switch (color) {
    case RowColor::Plain:
      return "plain";
    case RowColor::Red:
      return "red";
    case RowColor::Other:
      return "another color";
  }
  return "";
}

std::optional<std::string> checkControl(const ScriptLine& line, const ControlState& state) {
  switch (line.expect) {
    case ExpectKind::Text:
      return state.text == line.text ? Outcome() : literal(state.text);
    case ExpectKind::Tip:
      return state.tip == line.text ? Outcome() : literal(state.tip);
    case ExpectKind::Enabled:
      return flag(state.enabled, true, "enabled", "disabled");
    case ExpectKind::Disabled:
      return flag(state.enabled, false, "enabled", "disabled");
    case ExpectKind::Visible:
      return flag(state.visible, true, "visible", "hidden");
    case ExpectKind::Hidden:
      return flag(state.visible, false, "visible", "hidden");
    case ExpectKind::Checked:
      return flag(state.checked, true, "checked", "unchecked");
    case ExpectKind::Unchecked:
      return flag(state.checked, false, "checked", "unchecked");
    case ExpectKind::Selected:
      return selected(state, line.item);
    case ExpectKind::Rows:
      return entryCount(state) == line.number ? Outcome() : std::to_string(entryCount(state));
    case ExpectKind::Row:
      return row(state, line.number, line.cells);
    case ExpectKind::Red:
      return rowColor(state, line.number, RowColor::Red);
    case ExpectKind::Plain:
      return rowColor(state, line.number, RowColor::Plain);
    case ExpectKind::Focus:
      return flag(state.focused, true, "the focus", "no focus");
    case ExpectKind::Tab:
    case ExpectKind::DialogOpen:
    case ExpectKind::DialogClosed:
    case ExpectKind::Entity:
    case ExpectKind::Printed:
    case ExpectKind::NotPrinted:
    case ExpectKind::NothingPrinted:
    case ExpectKind::AlertString:
    case ExpectKind::AlertText:
    case ExpectKind::NoAlert:
    case ExpectKind::Message:
    case ExpectKind::HelpString:
    case ExpectKind::HelpTopic:
    case ExpectKind::Var:
    case ExpectKind::Exists:
      break;
  }
  assert(false && "not an assertion about one control");
  return std::nullopt;
}

}  // namespace ky::shell
