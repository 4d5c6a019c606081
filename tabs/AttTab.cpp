#include "tabs/AttTab.h"

#include <cassert>

#include "records/AttRcdLoader.h"
#include "session/EAttEdit.h"

// The main dialog sets the pointer back to itself during its initialisation.
CAttTab::CAttTab() : CKyUiTabChildDialog(nullptr, nullptr), m_pMainDialog(nullptr) {}

Qarn::ErrorStatus CAttTab::LoadRecords() {
  assert(m_pMainDialog != nullptr && "the main dialog links its tabs before loading");
  return LoadAttRcds(m_pMainDialog->m_blockRefId, m_pMainDialog->m_blockName, m_pMainDialog->m_records);
}
