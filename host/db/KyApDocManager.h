#pragma once

// Documents: one open drawing each, with its transaction manager; the current one is the
// document commands work on, and its database is the working database.

#include <memory>
#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbTransactionManager.h"

class KyApDocument {
 public:
  explicit KyApDocument(std::unique_ptr<KyDbDatabase> database) : m_database(std::move(database)) {}

  KyDbDatabase* database() const { return m_database.get(); }
  KyDbTransactionManager* transactionManager() const { return m_database->transactionManager(); }
  const KyString& fileName() const { return m_database->fileName(); }

 private:
  std::unique_ptr<KyDbDatabase> m_database;
};

class KyApDocManager {
 public:
  KyApDocument* curDocument() const { return m_current; }
  KyApDocument* mdiActiveDocument() const { return m_current; }
  int documentCount() const { return static_cast<int>(m_documents.size()); }

  // Opens a document on `database` and makes it current (and its database the working one).
  KyApDocument* addDocument(std::unique_ptr<KyDbDatabase> database);
  Qarn::ErrorStatus setCurDocument(KyApDocument* document);
  // Closes the document; another one (or none) becomes current.
  Qarn::ErrorStatus closeDocument(KyApDocument* document);

 private:
  std::vector<std::unique_ptr<KyApDocument>> m_documents;
  KyApDocument* m_current = nullptr;
};

KyApDocManager* kyDocManagerPtr();
