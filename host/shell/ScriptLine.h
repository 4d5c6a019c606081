#pragma once

// One parsed line of a session script. The language is a stable interface: a kind added here is
// a new line, never a new meaning of an old one.

#include <cstdint>
#include <string>
#include <vector>

namespace ky::shell {

enum class LineKind {
  Blank,  // empty or only a comment
  Command,
  Edit,
  ModuleLoad,
  ModuleUnload,
  Open,
  Save,
  Sample,
  Select,
  SelectNone,
  Set,
  Fault,
  Pick,
  PickAt,
  PickNothing,
  Escape,
  Click,
  Type,
  Key,
  Choose,
  Check,
  Focus,
  Tab,
  Wait,
  Answer,
  MText,
  MTextCancel,
  Expect,
  Dump,
  Help,  // a short list of the lines, for a person at the prompt
  Quit,  // the end of the session, asking first at the terminal when changes are not saved
  Render,
};

enum class ExpectKind {
  Text,
  Tip,
  Enabled,
  Disabled,
  Visible,
  Hidden,
  Checked,
  Unchecked,
  Selected,
  Rows,
  Row,
  Red,
  Plain,
  Focus,
  Tab,
  DialogOpen,
  DialogClosed,
  Entity,
  Printed,
  NotPrinted,
  NothingPrinted,
  AlertString,
  AlertText,
  NoAlert,
  Message,
  HelpString,
  HelpTopic,
  Var,
  Exists,
};

enum class DumpKind { Dialog, Drawing, Records };

// What a `render` line draws.
enum class PictureKind { Drawing, Dialog };
// The encoding `save` writes: the drawing's own, or the one named.
enum class SaveAs { AsRead, Ascii, Binary };

// The page a control id belongs to: the main dialog, one of its three tabs, or the small color
// dialog that the color list's "Other..." entry opens over the editor.
enum class Page { Main, Attribute, TextOptions, Properties, Color };

struct ControlRef {
  Page page = Page::Main;
  int id = 0;
  bool operator==(const ControlRef&) const = default;
};

// An entry of a list, combo box or tab control: by index, by its text, or no entry at all.
enum class ItemKind { Index, Text, None };

struct ItemRef {
  ItemKind kind = ItemKind::None;
  int index = -1;
  std::u16string text;
};

// A value as written: `quoted` tells "12" (a text) from 12 (a word that may be a number).
struct Value {
  std::u16string text;
  bool quoted = false;
};

struct ScriptLine {
  LineKind kind = LineKind::Blank;
  std::string source;  // the line as written, without its comment

  std::string word;  // command, path, variable, fault call, key, answer or entity property
  std::vector<std::uint64_t> handles;
  ControlRef control;
  ItemRef item;
  std::u16string text;                // typed text, editor contents, expected text or topic
  std::vector<std::u16string> cells;  // tag, prompt and value of an expected row
  Value value;                        // of set, expect entity and expect var
  int number = 0;                     // tab, milliseconds, rows, row, string id or status
  int callsToPass = 0;                // of fault: the calls that succeed before the one that fails
  double x = 0.0;
  double y = 0.0;
  ExpectKind expect = ExpectKind::Text;
  DumpKind dump = DumpKind::Dialog;
  PictureKind picture = PictureKind::Drawing;
  SaveAs saveAs = SaveAs::AsRead;
};

// What the parser could not read, and what it wanted there. `read` is ready to show: a word in
// single quotes, or a description such as "the end of the line".
struct ParseError {
  std::string read;
  std::string expected;
};

}  // namespace ky::shell
