/*
 * Checks one expectation line of a script against the host and answers nothing when it holds,
 * otherwise a text telling what was found instead. checkAssertion picks the helper by the line's
 * kind: controls, entity properties and system variables are compared with the host's current
 * values, while printed text, alerts, message boxes and help are looked up in the matching event
 * log. The log helpers fetch their events once and use the same list for the comparison and for
 * the failure text.
 */
#include "host/shell/Assertions.h"

#include <algorithm>
#include <cassert>

#include "host/shell/ControlAssertions.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

using Outcome = std::optional<std::string>;

// Strips spaces, tabs and line ends from both ends only; a text of nothing but blanks becomes
// empty.
std::u16string trimmed(std::u16string_view text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

// Joins the texts as literals with a comma and a space between them; `none` is the whole answer
// when there are no texts.
std::string listed(const std::vector<std::u16string>& texts, const char* none) {
  if (texts.empty()) return none;
  std::string result;
  for (const auto& text : texts) result += (result.empty() ? "" : ", ") + literal(text);
  return result;
}

// The open dialog is checked before the control is looked up, so that each failure gets its own
// text. Focus is settled here and not in checkControl, because its failure text names the control
// that has the focus instead, which takes a search through all the dialog's controls.
Outcome onControl(const ScriptLine& line, HostServices& host) {
  if (!host.dialogOpen()) return std::string("no dialog open");
  auto state = host.control(line.control);
  if (!state) return "no control " + controlName(line.control) + " in the open dialog";
  if (line.expect != ExpectKind::Focus) return checkControl(line, *state);
  if (state->focused) return std::nullopt;
  for (const ControlState& other : host.dialogControls()) {
    if (other.focused) return "the focus on " + controlName(other.ref);
  }
  return std::string("the focus outside the dialog");
}

// Needs a known property name in the line's word and at least one handle. How expected and actual
// values are compared depends on the property's shape, and on a mismatch text comes back as a
// literal while other shapes come back bare.
Outcome entity(const ScriptLine& line, HostServices& host) {
  const PropertyInfo* info = findProperty(line.word);
  assert(info && "the parser accepts known properties only");
  PropertyReading reading = host.entityProperty(line.handles[0], info->property);
  if (!reading.value) return reading.missing;
  if (sameValue(info->shape, *reading.value, line.value.text)) return std::nullopt;
  return info->shape == ValueShape::Text ? literal(*reading.value) : toUtf8(*reading.value);
}

// Whether a log holds resource string `id` (nullopt when the resource module lacks it).
std::optional<bool> logHolds(const std::vector<std::u16string>& events, HostServices& host, int id) {
  auto text = host.resourceString(id);
  if (!text) return std::nullopt;
  // Both sides are trimmed, so a resource string that ends in a line break still matches an event
  // without one.
  return std::any_of(events.begin(), events.end(), [&](const auto& event) { return trimmed(event) == trimmed(*text); });
}

// With `wanted` false the check is turned round: it holds when the string is absent, also on an
// empty log. A failure then lists the events after "printed", and that list has at least the
// matching event in it.
Outcome stringInLog(const ScriptLine& line, HostServices& host, EventLog log, bool wanted, const char* none) {
  auto events = host.takeEvents(log);
  auto holds = logHolds(events, host, line.number);
  // This comes before the comparison with `wanted`; otherwise a mistyped number would let a "not
  // printed" check pass.
  if (!holds) return "no string #" + std::to_string(line.number) + " in the resource module";
  if (*holds == wanted) return std::nullopt;
  return wanted ? listed(events, none) : "printed " + listed(events, none);
}

// Compares without trimming. With `prefix` set, "Bad" matches the event "Bad value"; without it,
// only an event that is exactly "Bad" will do.
Outcome textInLog(const ScriptLine& line, HostServices& host, EventLog log, bool prefix, const char* none) {
  auto events = host.takeEvents(log);
  bool found = std::any_of(events.begin(), events.end(), [&](const auto& event) {
    return prefix ? event.starts_with(line.text) : event == line.text;
  });
  return found ? Outcome() : listed(events, none);
}

Outcome emptyLog(HostServices& host, EventLog log) {
  auto events = host.takeEvents(log);
  return events.empty() ? Outcome() : listed(events, "");
}

Outcome variable(const ScriptLine& line, HostServices& host) {
  auto value = host.variable(line.word);
  if (!value) return "no system variable " + line.word;
  std::string expected = toUtf8(line.value.text);
  // Text that does not read as a number is tried as a point; if it fits neither shape, the
  // comparison below is by exact text.
  ValueShape shape = fitsShape(ValueShape::Number, expected) ? ValueShape::Number : ValueShape::Point;
  // Quotes in the script force an exact text comparison, even when the quoted text looks like a
  // number.
  bool numeric = !line.value.quoted && fitsShape(shape, expected);
  bool same = numeric ? sameValue(shape, *value, line.value.text) : *value == line.value.text;
  return same ? Outcome() : toUtf8(*value);
}

}  // namespace

// Controls on the main page go by their bare number, others get their page's prefix: id 12 gives
// "12" on Main and "att:12" on Attribute.
std::string controlName(const ControlRef& ref) {
  switch (ref.page) {
    case Page::Main:
      return std::to_string(ref.id);
    case Page::Attribute:
      return "att:" + std::to_string(ref.id);
    case Page::TextOptions:
      return "text:" + std::to_string(ref.id);
    case Page::Properties:
      return "prop:" + std::to_string(ref.id);
    case Page::Color:
      return "color:" + std::to_string(ref.id);
  }
  return {};
}

// An empty answer means that the line holds, and the fall-through at the end gives that answer
// too, so a new ExpectKind needs its own case here.
std::optional<std::string> checkAssertion(const ScriptLine& line, HostServices& host) {
  switch (line.expect) {
    case ExpectKind::Text:
    case ExpectKind::Tip:
    case ExpectKind::Enabled:
    case ExpectKind::Disabled:
    case ExpectKind::Visible:
    case ExpectKind::Hidden:
    case ExpectKind::Checked:
    case ExpectKind::Unchecked:
    case ExpectKind::Selected:
    case ExpectKind::Rows:
    case ExpectKind::Row:
    case ExpectKind::Red:
    case ExpectKind::Plain:
    case ExpectKind::Focus:
      return onControl(line, host);
    case ExpectKind::Tab: {
      // A closed dialog and a dialog without tabs share one failure text; a wrong tab is answered
      // with the number of the active one.
      auto tab = host.dialogOpen() ? host.activeTab() : std::nullopt;
      if (!tab) return std::string("no tab control in an open dialog");
      return *tab == line.number ? Outcome() : std::to_string(*tab);
    }
    case ExpectKind::DialogOpen:
      return host.dialogOpen() ? Outcome() : "closed";
    case ExpectKind::DialogClosed:
      return host.dialogOpen() ? "open" : Outcome();
    case ExpectKind::Entity:
      return entity(line, host);
    case ExpectKind::Printed:
      return stringInLog(line, host, EventLog::Printed, true, "nothing printed");
    case ExpectKind::NotPrinted:
      return stringInLog(line, host, EventLog::Printed, false, "nothing printed");
    case ExpectKind::NothingPrinted:
      return emptyLog(host, EventLog::Printed);
    case ExpectKind::AlertString:
      return stringInLog(line, host, EventLog::Alerts, true, "no alert");
    case ExpectKind::AlertText:
      return textInLog(line, host, EventLog::Alerts, true, "no alert");
    case ExpectKind::NoAlert:
      return emptyLog(host, EventLog::Alerts);
    case ExpectKind::Message:
      return stringInLog(line, host, EventLog::Messages, true, "no message box");
    case ExpectKind::HelpString:
      return stringInLog(line, host, EventLog::Help, true, "no help");
    case ExpectKind::HelpTopic:
      return textInLog(line, host, EventLog::Help, false, "no help");
    case ExpectKind::Var:
      return variable(line, host);
    case ExpectKind::Exists:
      return host.objectExists(line.handles[0]) ? Outcome() : "no such object";
  }
  return std::nullopt;
}

}  // namespace ky::shell
