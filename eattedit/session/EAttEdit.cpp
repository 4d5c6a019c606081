/*
 * Sets up the editor session and brackets its drawing changes in a transaction. Opening the dialog
 * begins one, OK ends it, Cancel aborts it, and Apply ends it and begins the next. The writers go
 * through m_pTransaction, where null means the session has none open.
 */
#include "eattedit/session/EAttEdit.h"

#include "eattedit/records/AttRcd.h"
#include "host/db/KyApDocManager.h"

namespace {

constexpr UINT kMainDialogTemplate = 101;

KyCmColor InitialBlockColor() {
  KyCmColor color;
  color.setColorIndex(7);
  return color;
}

}  // namespace

KyDbTransactionManager* CurrentTransactionManager() {
  KyApDocument* pDocument = kyDocManagerPtr()->curDocument();
  return pDocument != nullptr ? pDocument->transactionManager() : nullptr;
}

// Live writing starts at 0, so filling the controls writes nothing; OnInitDialog sets it to 1
// last.
CEAttEdit::CEAttEdit()
    : CKyUiTabMainDialog(kMainDialogTemplate, nullptr, nullptr),
      m_pCurrentRecord(nullptr),
      m_blockColor(InitialBlockColor()),
      m_modified(false),
      m_liveApply(0),
      m_textEdits(0),
      m_activeTab(kApplyValue),
      m_closing(false),
      m_pTransaction(nullptr) {}

CEAttEdit::~CEAttEdit() { DeleteAttRcds(m_records); }

Qarn::ErrorStatus CEAttEdit::BeginTransaction() {
  KyDbTransactionManager* pManager = CurrentTransactionManager();
  if (pManager == nullptr) return Qarn::eNoDocument;
  m_pTransaction = pManager->startTransaction();
  return Qarn::eOk;
}

Qarn::ErrorStatus CEAttEdit::EndTransaction() {
  KyDbTransactionManager* pManager = CurrentTransactionManager();
  if (pManager == nullptr || m_pTransaction == nullptr) return Qarn::eNoActiveTransactions;
  // Cleared before the call, so even after a failed end a second one stops at the check above.
  m_pTransaction = nullptr;
  return pManager->endTransaction();
}

Qarn::ErrorStatus CEAttEdit::AbortTransaction() {
  KyDbTransactionManager* pManager = CurrentTransactionManager();
  if (pManager == nullptr || m_pTransaction == nullptr) return Qarn::eNoActiveTransactions;
  m_pTransaction = nullptr;
  return pManager->abortTransaction();
}
