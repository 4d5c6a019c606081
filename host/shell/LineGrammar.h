#pragma once

// The parsers of the individual lines that ScriptParser dispatches to from other files.

#include "host/shell/ScriptLine.h"
#include "host/shell/TokenCursor.h"

namespace ky::shell {

bool parseExpect(TokenCursor& cursor, ScriptLine& line);

// Lines that answer what waits for a person.
bool parsePick(TokenCursor& cursor, ScriptLine& line);
bool parseEscape(TokenCursor& cursor, ScriptLine& line);
bool parseClick(TokenCursor& cursor, ScriptLine& line);
bool parseType(TokenCursor& cursor, ScriptLine& line);
bool parseKey(TokenCursor& cursor, ScriptLine& line);
bool parseChoose(TokenCursor& cursor, ScriptLine& line);
bool parseCheck(TokenCursor& cursor, ScriptLine& line);
bool parseFocus(TokenCursor& cursor, ScriptLine& line);
bool parseTab(TokenCursor& cursor, ScriptLine& line);
bool parseWait(TokenCursor& cursor, ScriptLine& line);
bool parseAnswer(TokenCursor& cursor, ScriptLine& line);
bool parseMText(TokenCursor& cursor, ScriptLine& line);

}  // namespace ky::shell
