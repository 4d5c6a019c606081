#pragma once

// The prompts of the records, from the attribute definitions of their block definition.

#include "host/db/Qarn.h"
#include "host/win/CObject.h"
#include "host/win/CString.h"

// Gives the k-th record with a tag the prompt of the k-th non-constant attribute definition
// with exactly that tag in the block definition named `blockName`. Returns the status of the
// first lookup that failed (no record then gets a prompt), or of a definition entity whose id
// could not be read (the prompts gathered before it are given out), else 0.
Qarn::ErrorStatus GivePrompts(const CString& blockName, CObList& records);
