/*
 * Maps a status to its name by a plain switch, with no state and no allocation.
 */
#include "host/db/Qarn.h"

// The returned texts are literals that live as long as the program, so a caller must not pass them
// to kyutDelString. A new status needs its own case here; having no default lets a compiler warn
// about an enumerator left out.
const KyChar* qarnErrorStatusText(Qarn::ErrorStatus status) {
  switch (status) {
    case Qarn::eOk: return u"eOk";
    case Qarn::eInvalidInput: return u"eInvalidInput";
    case Qarn::eNotApplicable: return u"eNotApplicable";
    case Qarn::eNullObjectId: return u"eNullObjectId";
    case Qarn::eKeyNotFound: return u"eKeyNotFound";
    case Qarn::eDuplicateKey: return u"eDuplicateKey";
    case Qarn::eNotThatKindOfClass: return u"eNotThatKindOfClass";
    case Qarn::eBufferTooSmall: return u"eBufferTooSmall";
    case Qarn::eInvalidFieldCode: return u"eInvalidFieldCode";
    case Qarn::eNotInDatabase: return u"eNotInDatabase";
    case Qarn::eAlreadyInDb: return u"eAlreadyInDb";
    case Qarn::eWrongDatabase: return u"eWrongDatabase";
    case Qarn::eNoDatabase: return u"eNoDatabase";
    case Qarn::eNoDocument: return u"eNoDocument";
    case Qarn::eWasOpenedForRead: return u"eWasOpenedForRead";
    case Qarn::eWasOpenedForWrite: return u"eWasOpenedForWrite";
    case Qarn::eNotOpenForWrite: return u"eNotOpenForWrite";
    case Qarn::eNotOpen: return u"eNotOpen";
    case Qarn::eHadMultipleReaders: return u"eHadMultipleReaders";
    case Qarn::eAtMaxReaders: return u"eAtMaxReaders";
    case Qarn::eNoActiveTransactions: return u"eNoActiveTransactions";
    case Qarn::eNotTopTransaction: return u"eNotTopTransaction";
    case Qarn::eTransactionEnded: return u"eTransactionEnded";
    case Qarn::eWasErased: return u"eWasErased";
    case Qarn::eWasNotErased: return u"eWasNotErased";
    case Qarn::eOwnerNotOpen: return u"eOwnerNotOpen";
  }
  // Reached only by a number outside the enumeration, such as 4 cast to the type, so the result is
  // never null.
  return u"eUnknownStatus";
}
