#pragma once

// The in-place editor of a multi-line attribute's text. The outcome comes from the input
// source (Waiting::MTextEditor): new contents, which the editor writes into `mtext`, or a
// cancel. Contents that differ from the old ones replace the text's field too, since the field
// made the old ones. `mtext` is the caller's copy; the attribute itself is not changed here.

#include <string>

#include "host/db/KyDbObjectId.h"

class KyDbMText;

// True when the person ended the editor with new contents. False, with `mtext` unchanged, when
// they cancelled, when the input source had no usable answer, for a null text, or when
// `attributeId` is not a multi-line attribute of the drawing. `newAttribute` tells the editor
// that the attribute is being created rather than edited.
bool kyEditMTextAttributeInteractive(KyDbMText* mtext, KyDbObjectId attributeId, bool newAttribute);

// The contents the editor opened with, while it waits for its outcome; null at other times. A
// front end shows them for the person to change.
const std::u16string* kyMTextContentsBeingEdited();
