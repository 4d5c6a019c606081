#pragma once

// A drawing built in a test: a current document with block definitions, attribute definitions,
// references in model space and their attributes. The document closes with the object.

#include <vector>

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbAttribute.h"
#include "host/win/CObject.h"

class CAttRcd;

class RecordsTestDrawing {
 public:
  RecordsTestDrawing();
  // The drawing of tests/fixtures/records/`fixture`; an empty one, and a test failure, when
  // the file cannot be read.
  explicit RecordsTestDrawing(const char* fixture);
  ~RecordsTestDrawing();
  RecordsTestDrawing(const RecordsTestDrawing&) = delete;
  RecordsTestDrawing& operator=(const RecordsTestDrawing&) = delete;

  KyApDocument& Document() const { return *m_pDocument; }
  KyDbDatabase& Database() const { return *m_pDocument->database(); }

  KyDbObjectId AddBlock(const KyChar* name);
  KyDbObjectId AddDefinition(KyDbObjectId blockId, const KyChar* tag, const KyChar* prompt, bool constant = false);
  // A reference to the block in model space, without attributes.
  KyDbObjectId AddReference(KyDbObjectId blockId);
  // Appends the attribute (not yet in a database) to the reference.
  KyDbObjectId AddAttribute(KyDbObjectId referenceId, KyDbAttribute* pAttribute);
  KyDbObjectId AddAttribute(KyDbObjectId referenceId, const KyChar* tag, const KyChar* value);
  // Attaches a new field with `code` to the object under "TEXT"; returns the field's id.
  KyDbObjectId AttachField(KyDbObjectId objectId, const KyChar* code);
  void Erase(KyDbObjectId id);
  KyDbObjectId FirstModelSpaceEntity();

 private:
  KyApDocument* m_pDocument;
};

// True when nobody holds the object open: it opens for write.
bool IsClosed(KyDbObjectId id);

// Releases the records' field objects as the session's field handling does at the end of an
// edit (the source field closed, the working field deleted), then the records.
void ReleaseRecords(CObList& records);

std::vector<CAttRcd*> RecordsOf(const CObList& records);
