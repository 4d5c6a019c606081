/*
 * Keeps the open documents and the choice of the current one. Adding a document and closing the
 * current one both go through setCurDocument, so the host services' working database is switched
 * together with m_current. The manager and the services are each created at the first call of
 * their accessor.
 */
#include "host/db/KyApDocManager.h"

#include <algorithm>

#include "host/db/KyDbHostApplicationServices.h"

KyApDocument* KyApDocManager::addDocument(std::unique_ptr<KyDbDatabase> database) {
  m_documents.push_back(std::make_unique<KyApDocument>(std::move(database)));
  setCurDocument(m_documents.back().get());
  return m_current;
}

Qarn::ErrorStatus KyApDocManager::setCurDocument(KyApDocument* document) {
  auto found = std::find_if(m_documents.begin(), m_documents.end(),
                            [document](const auto& owned) { return owned.get() == document; });
  // Null is accepted and means no current document; a pointer the list does not own is refused
  // before anything changes.
  if (document != nullptr && found == m_documents.end()) return Qarn::eNoDocument;
  m_current = document;
  kydbHostApplicationServices()->setWorkingDatabase(document != nullptr ? document->database() : nullptr);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyApDocManager::closeDocument(KyApDocument* document) {
  auto found = std::find_if(m_documents.begin(), m_documents.end(),
                            [document](const auto& owned) { return owned.get() == document; });
  if (found == m_documents.end()) return Qarn::eNoDocument;
  // The document leaves the list but lives in `closing` until the return, so the working database
  // is switched before the old one is destroyed. Closing current C of A, B, C makes B current.
  std::unique_ptr<KyApDocument> closing = std::move(*found);
  m_documents.erase(found);
  if (m_current == document) setCurDocument(m_documents.empty() ? nullptr : m_documents.back().get());
  return Qarn::eOk;
}

// Never destroyed: at exit the system takes back the memory of the open drawings at once, where
// deleting a big drawing's million objects one by one takes half a second.
KyApDocManager* kyDocManagerPtr() {
  static KyApDocManager* manager = new KyApDocManager();
  return manager;
}

KyDbHostApplicationServices* kydbHostApplicationServices() {
  static KyDbHostApplicationServices services;
  return &services;
}
