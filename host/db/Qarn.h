#pragma once

// Status of every host database call. 0 is success, 15 a null or missing object, 80 an erased
// one; the other values are the host's own refusals, each with a stable text.

#include "host/db/KyChar.h"

namespace Qarn {

enum ErrorStatus {
  eOk = 0,
  eInvalidInput = 3,
  eNotApplicable = 5,
  eNullObjectId = 15,
  eKeyNotFound = 20,
  eDuplicateKey = 21,
  eNotThatKindOfClass = 23,
  eBufferTooSmall = 24,
  eInvalidFieldCode = 25,
  eNotInDatabase = 30,
  eAlreadyInDb = 31,
  eWrongDatabase = 32,
  eNoDatabase = 33,
  eNoDocument = 34,
  eWasOpenedForRead = 40,
  eWasOpenedForWrite = 41,
  eNotOpenForWrite = 42,
  eNotOpen = 43,
  eHadMultipleReaders = 44,
  eAtMaxReaders = 45,
  eNoActiveTransactions = 50,
  eNotTopTransaction = 51,
  eTransactionEnded = 52,
  eWasErased = 80,
  eWasNotErased = 81,
  eOwnerNotOpen = 82,
};

}  // namespace Qarn

// The status's name ("eWasErased"); "eUnknownStatus" for a value the host does not define.
const KyChar* qarnErrorStatusText(Qarn::ErrorStatus status);
