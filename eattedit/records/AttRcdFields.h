#pragma once

// The working field of a single-line attribute's record, and its source field.

class CAttRcd;
class KyDbAttribute;

// Gives `record` its working field: a copy of the attribute's own "TEXT" field, whose original
// then stays open for write as the record's source field, or a new empty field when the
// attribute has none. The working field stays null when the attribute's field cannot be read.
// False when the attribute has fields but cannot be opened for write: it is not edited then.
bool PrepareWorkingField(KyDbAttribute& attribute, CAttRcd& record);
