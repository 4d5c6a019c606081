/*
 * Holds the help list as a single constant string; the include matters, because the header's
 * extern declaration gives the constant external linkage, which a const at namespace scope would
 * otherwise lack.
 */
#include "host/shell/LineHelp.h"

namespace ky::shell {

// The adjacent literals join with nothing between them, so each printed line carries its own \n.
// Descriptions start after 34 printed characters; an escaped quote takes two characters in the
// source but prints as one, so the mtext line looks shifted here yet lines up on screen. Nothing
// ties this text to the parsers, so a change in the grammar has to be repeated by hand: the
// brackets in key KEY [C], for instance, mirror parseKey accepting a key with no control.
const char* const kLineHelp =
    "One action a line; # starts a comment; strings are \"double-quoted\"; handles are hexadecimal.\n"
    "  EATTEDIT                        run a command (command NAME when NAME is also a word here)\n"
    "  edit HANDLE                     open the editor on a block reference or one of its attributes\n"
    "  open FILE, save FILE, sample    open or save a DXF drawing; open the built-in sample\n"
    "  select HANDLE..., select none   set or clear the pickfirst set\n"
    "  pick HANDLE, pick at X,Y, pick nothing, escape\n"
    "                                  answer a pick\n"
    "  click C, type C \"text\", key KEY [C], choose C ITEM, check C, focus C, tab N, wait MS\n"
    "                                  input to the open dialog; C is an id (1031), att:ID,\n"
    "                                  text:ID, prop:ID for a control of a tab, or color:ID in\n"
    "                                  the color dialog that the color list's Other... opens\n"
    "  answer yes|no|cancel|ok         answer a message box\n"
    "  mtext \"contents\", mtext cancel  end the multi-line editor\n"
    "  set NAME VALUE                  set a system variable\n"
    "  fault CALL HANDLE STATUS [after N]\n"
    "                                  make the module's next such host call (or the one after\n"
    "                                  N such calls) fail once\n"
    "  module load [PATH], module unload\n"
    "  expect ...                      an assertion, e.g. expect entity 101 value \"Site plan\"\n"
    "  dump dialog|drawing|records     print what a person would see\n"
    "  render drawing|dialog FILE      write a picture of the drawing or the dialog (.svg, .png)\n"
    "  help, quit                      this list; end the session (asking first when the drawing\n"
    "                                  has changes that are not saved)\n"
    "The whole language: docs/scripting.md.\n";

}  // namespace ky::shell
