/*
 * Stands in for the editor behind HostServices, so that scripts and assertions can run without
 * one. Requests to act are written as text into calls, and questions are answered from the public
 * fields, which a test fills beforehand and may change at any time. A Problem returned empty means
 * success; otherwise it says what was needed. A command that takes input pulls its actions from
 * source and keeps them in delivered, in the order they came.
 */
#pragma once

// A host for the runner's tests: plain state that a test sets up, and a command DIALOG whose
// modal loop asks the input source for actions until OK (control 1) is clicked or the source has
// nothing more, which cancels it.

#include <map>
#include <sstream>

#include "host/shell/HostServices.h"
#include "host/win/InputSource.h"

namespace ky::shell {

inline ControlState controlOf(ControlRef ref, std::string kind, std::u16string text) {
  ControlState state;
  state.ref = ref;
  state.kind = std::move(kind);
  state.text = std::move(text);
  return state;
}

class FakeHost : public HostServices {
 public:
  // Not owned. It must be set before the commands PROMPT or DIALOG run, since both call it
  // directly.
  InputSource* source = nullptr;
  bool dialog = false;
  std::string dialogEnd;  // "ok" or "cancelled"
  std::vector<UserAction> delivered;
  std::vector<std::string> calls;
  std::vector<ControlState> controls;
  std::optional<int> tab;
  // Also decides which objects exist: a handle with at least one property here is an object.
  std::map<std::pair<std::uint64_t, Property>, std::u16string> properties;
  std::map<std::string, std::u16string> variables;
  std::map<int, std::u16string> strings;
  std::map<EventLog, std::vector<std::u16string>> logs;
  bool modified = false;
  std::optional<int> timerDueIn;

  Problem runCommand(std::string_view name) override {
    // Recorded before the name is looked at, so an unknown command shows up in calls too.
    calls.push_back("command " + std::string(name));
    if (name == "PROMPT") return askOnce(Waiting::Pick);
    if (name != "DIALOG") return "a registered command";
    dialog = true;
    // Holds unless the OK click is met, so a source that runs out leaves the dialog cancelled.
    dialogEnd = "cancelled";
    while (auto action = source->next(Waiting::Dialog)) {
      // Stored before the test for OK, so the closing click is among the delivered actions.
      delivered.push_back(*action);
      if (action->kind == ActionKind::Click && action->target == window(1)) {
        dialogEnd = "ok";
        break;
      }
    }
    dialog = false;
    return {};
  }
  Problem editObject(std::uint64_t handle) override { return call("edit", handle); }
  Problem loadModule(std::string_view path) override { return call("module load " + std::string(path)); }
  Problem unloadModule() override { return call("module unload"); }
  Problem openDrawing(std::string_view path) override {
    // This name stands for a failed open; the request is refused without an entry in calls.
    if (path == "missing.dxf") return "a drawing that can be read (missing.dxf: no such file)";
    return call("open " + std::string(path));
  }
  Problem saveDrawing(std::string_view path, SaveAs encoding) override {
    if (path == "unwritable.dxf") return "a file that can be written (unwritable.dxf: permission denied)";
    const char* suffix = encoding == SaveAs::Ascii ? " ascii" : encoding == SaveAs::Binary ? " binary" : "";
    // Reached just by a successful save: the refused path returns earlier and leaves the flag as
    // it was.
    modified = false;
    return call("save " + std::string(path) + suffix);
  }
  Problem openSample() override { return call("sample"); }
  // Records how many handles were given and not which: three handles give "select 3", and none
  // gives "select".
  Problem selectObjects(const std::vector<std::uint64_t>& handles) override { return call("select", handles.size()); }
  Problem setVariable(std::string_view name, const Value& value) override {
    variables[std::string(name)] = value.text;
    return {};
  }
  Problem planFault(std::string_view call, std::uint64_t handle, int status, int callsToPass) override {
    std::string after = callsToPass > 0 ? " after " + std::to_string(callsToPass) : "";
    // The parameter hides the method of the same name, hence this->. Status 5 on "open" with 2
    // calls to pass and handle 0x2B gives "fault open 5 after 2 43", the handle being written in
    // decimal.
    return this->call("fault " + std::string(call) + " " + std::to_string(status) + after, handle);
  }

  bool dialogOpen() override { return dialog; }
  HWND controlWindow(const ControlRef& ref) override {
    for (const auto& control : controls) {
      if (control.ref == ref) return window(ref.id);
    }
    // OK has a window even when controls does not list it, so a test can close the dialog without
    // describing the button. control() has no such fallback.
    return ref.id == 1 ? window(1) : nullptr;
  }
  std::optional<ControlState> control(const ControlRef& ref) override {
    for (const auto& control : controls) {
      if (control.ref == ref) return control;
    }
    return std::nullopt;
  }
  std::vector<ControlState> dialogControls() override { return controls; }
  std::optional<int> activeTab() override { return tab; }
  PropertyReading entityProperty(std::uint64_t handle, Property property) override {
    auto found = properties.find({handle, property});
    // The pair is looked up as a whole, so an object that exists but lacks this property gets the
    // same answer as an unknown handle.
    if (found == properties.end()) return {std::nullopt, "no such entity"};
    return {found->second, {}};
  }
  bool objectExists(std::uint64_t handle) override {
    for (const auto& [key, value] : properties) {
      if (key.first == handle) return true;
    }
    return false;
  }
  std::optional<std::u16string> variable(std::string_view name) override {
    auto found = variables.find(std::string(name));
    return found == variables.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<std::u16string> resourceString(int id) override {
    auto found = strings.find(id);
    return found == strings.end() ? std::nullopt : std::optional(found->second);
  }
  Problem renderPicture(PictureKind kind, std::string_view path) override {
    return call((kind == PictureKind::Drawing ? "render drawing " : "render dialog ") + std::string(path));
  }
  std::vector<EntityDump> blockReferences() override {
    // A fixed tree of one reference with one attribute nested in it; the attribute's value
    // contains quotes, so whatever prints the tree meets them.
    return {{"INSERT",
             0x2A,
             {{"layer", u"TITLE"}, {"position", u"1,2,0"}},
             {{"ATTRIB", 0x2B, {{"tag", u"NAME"}, {"value", u"A \"B\""}}, {}}}}};
  }
  std::vector<std::u16string> takeEvents(EventLog log) override {
    auto events = std::move(logs[log]);
    // A moved-from vector has no guaranteed content, so it is cleared to make sure the next call
    // starts from an empty log.
    logs[log].clear();
    return events;
  }
  bool drawingModified() override { return modified; }
  std::optional<int> millisecondsToNextTimer() override { return timerDueIn; }

  // A made-up handle for comparing, not a real window: control 1 becomes 0x1001 and control 1031
  // becomes 0x1407. The page plays no part, so equal ids on two pages would share a handle.
  static HWND window(int id) { return reinterpret_cast<HWND>(static_cast<intptr_t>(0x1000 + id)); }

 private:
  Problem call(std::string text, std::uint64_t argument = 0) {
    // An argument of 0 counts as none and is left out, so "edit" with handle 0 is recorded as
    // plain "edit".
    calls.push_back(argument ? text + " " + std::to_string(argument) : text);
    return {};
  }
  Problem askOnce(Waiting waiting) {
    // Asks a single time and succeeds even when the source has nothing, in which case delivered
    // stays as it was.
    if (auto action = source->next(waiting)) delivered.push_back(*action);
    return {};
  }
};

}  // namespace ky::shell
