#include "session/EAttEdit.h"

// The change engine's entry. Until the tabs report their edits it has nothing of theirs to
// write; without a transaction it never writes.
void CEAttEdit::ApplyToDrawing() {}
