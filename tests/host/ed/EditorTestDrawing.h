#pragma once

// A small working drawing for the editor tests, and an input source that answers from a list.
//
// Model space: a line from (0,0) to (10,0), and a reference at (100,100) to block "TITLE",
// whose definition holds a line from (0,0) to (20,0), so (100,100) to (120,100) in the world.
// The reference's attributes, 2 units high (so their boxes span y-0.4 to y+2 and 1.2 units per
// character): NAME "Pump" at (100,110), NUMBER "P-101" at (100,120), and HIDDEN "x" at (130,100),
// which is invisible.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"
#include "host/win/InputSource.h"

class EditorTestDrawing {
 public:
  EditorTestDrawing();
  ~EditorTestDrawing();
  EditorTestDrawing(const EditorTestDrawing&) = delete;
  EditorTestDrawing& operator=(const EditorTestDrawing&) = delete;

  KyDbDatabase& database() { return *m_database; }
  static std::string handleOf(KyDbObjectId id);

  // Adds an entity (not yet in a database) to a block or a space and closes it.
  static KyDbObjectId append(KyDbObjectId blockId, KyDbEntity* entity);
  KyDbObjectId addBlock(const KyChar* name);

  KyDbObjectId line;
  KyDbObjectId reference;
  KyDbObjectId block;
  KyDbObjectId blockLine;
  KyDbObjectId nameAttribute;
  KyDbObjectId numberAttribute;
  KyDbObjectId hiddenAttribute;

 private:
  KyDbObjectId addAttribute(KyDbObjectId referenceId, const KyChar* tag, const KyChar* value, KyGePoint3d at);

  std::unique_ptr<KyDbDatabase> m_database;
};

// Answers each wait with the next action, then with nothing; keeps what it was told.
class ListedInput : public ky::InputSource {
 public:
  ListedInput();
  ~ListedInput() override;

  void add(ky::UserAction action) { m_actions.push_back(std::move(action)); }
  std::optional<ky::UserAction> next(ky::Waiting waiting) override;
  void unusable(const ky::UserAction& action, ky::Waiting waiting, std::string_view expected) override;

  std::vector<ky::Waiting> asked;
  std::vector<std::string> refused;

 private:
  std::deque<ky::UserAction> m_actions;
  ky::InputSource* m_previous;
};

ky::UserAction pickHandle(std::string handle);
ky::UserAction pickAt(double x, double y);
ky::UserAction actionOf(ky::ActionKind kind);
