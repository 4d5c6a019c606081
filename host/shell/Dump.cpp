/*
 * Formats dialog controls and drawing entities as text with a line for each. A control's entries
 * and rows are indented below it, and an entity's children stand two spaces deeper than their
 * parent. The text is built in a string stream and returned whole; nothing is printed here.
 */
#include "host/shell/Dump.h"

#include <iomanip>
#include <sstream>

#include "host/shell/Assertions.h"
#include "host/shell/ControlAssertions.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

void writeState(std::ostream& out, const ControlState& control) {
  out << (control.enabled ? " enabled" : " disabled") << (control.visible ? " visible" : " hidden");
  // The checked flag is written just for the kinds where it has a meaning.
  if (control.kind == "check box" || control.kind == "radio button")
    out << (control.checked ? " checked" : " unchecked");
  if (control.focused) out << " focus";
  bool hasEntries = !control.entries.empty() || !control.rows.empty();
  // A filled list with nothing selected shows "none", while a control with neither items nor a
  // selection says nothing about it.
  if (hasEntries || control.selection >= 0) {
    out << " selection ";
    control.selection < 0 ? out << "none" : out << control.selection;
  }
  if (!control.tip.empty()) out << " tip " << literal(control.tip);
}

void writeControl(std::ostream& out, const ControlState& control) {
  out << "  " << std::left << std::setw(10) << controlName(control.ref) << " " << control.kind << " "
      << literal(control.text);
  writeState(out, control);
  out << "\n";
  for (size_t i = 0; i < control.entries.size(); ++i)
    out << "      " << i << " " << literal(control.entries[i]) << "\n";
  for (size_t i = 0; i < control.rows.size(); ++i) {
    out << "      " << i;
    for (const auto& cell : control.rows[i].cells) out << " " << literal(cell);
    out << " " << rowColorName(control.rows[i].color) << "\n";
  }
}

void writeEntity(std::ostream& out, const EntityDump& entity, int depth) {
  // The handle is written in upper case hexadecimal, so 687 appears as 2AF. The stream goes back
  // to decimal for whatever follows.
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << entity.type << " " << std::uppercase << std::hex
      << entity.handle << std::dec;
  for (const auto& [name, value] : entity.properties) {
    // The reader adds "block" and "space", which are not in the property table; names without an
    // entry are written as text literals.
    const PropertyInfo* info = findProperty(name);
    bool asText = !info || info->shape == ValueShape::Text;
    out << " " << name << " " << (asText ? literal(value) : toUtf8(value));
  }
  out << "\n";
  for (const EntityDump& child : entity.children) writeEntity(out, child, depth + 1);
}

}  // namespace

std::string formatDialog(const std::vector<ControlState>& controls, std::optional<int> activeTab) {
  std::ostringstream out;
  out << "dialog";
  if (activeTab) out << " tab " << *activeTab;
  out << "\n";
  for (const ControlState& control : controls) writeControl(out, control);
  return out.str();
}

std::string formatDrawing(const std::vector<EntityDump>& entities) {
  std::ostringstream out;
  // The count covers the block references alone; their attributes are written below them but not
  // counted.
  out << "drawing: " << entities.size() << " block references\n";
  for (const EntityDump& entity : entities) writeEntity(out, entity, 1);
  return out.str();
}

}  // namespace ky::shell
