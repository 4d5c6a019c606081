/*
 * Turns a drawing's attributes into plain text lines that tests can compare with another reader's
 * view of the same file. attributeView hands block after block to viewBlock, which opens the
 * references and their attributes and has attributeLine join the fields with tabs. The order of
 * those fields is a contract: withoutHandles cuts off the first two by position. findAttribute is
 * the way from a tag to an id that can be opened for an edit.
 */
#include "tests/host/dxf/DrawingView.h"

#include "host/dxf/DrawingWriter.h"

#include <cstdio>
#include <numbers>
#include <sstream>

namespace ky::dxf::test {

namespace {

// Six decimals always, so 5 becomes 5.000000 and equal values compare equal as text.
std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// Keeps one attribute on one line and a tab a separator. The backslash is doubled too, so a typed
// backslash and n stays distinct from a real line break.
std::string escaped(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

// Prefers the handle kept for the object and falls back to the one the database gave it.
std::string fileHandle(const KyDbObject& object) { return keptHandle(object).value_or(object.objectHandle().text()); }

std::string nameOf(KyDbObjectId id) {
  KyDbSymbolTableRecord* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return "";
  std::string name = toUtf8(record->nameConst());
  record->close();
  return name;
}

std::string attributeLine(const KyDbBlockReference& reference, const KyDbAttribute& attribute) {
  std::u16string value = attribute.textStringConst();
  // For a multi-line attribute the contents of its MText replace the plain text string.
  if (const KyDbMText* mtext = attribute.getMTextAttributeConst(); attribute.isMTextAttribute() && mtext)
    value = mtext->contentsConst();
  KyCmColor color = attribute.color();
  // Rotation is held in radians and shown in degrees: pi / 2 gives 90.000000.
  double degrees = attribute.rotation() * 180.0 / std::numbers::pi;
  std::vector<std::string> fields = {
      fileHandle(reference),
      fileHandle(attribute),
      toUtf8(attribute.tagConst()),
      toUtf8(value),
      number(attribute.position().x) + "," + number(attribute.position().y) + "," + number(attribute.position().z),
      number(attribute.height()),
      number(degrees),
      nameOf(attribute.layerId()),
      std::to_string(color.colorIndex()),
      color.isByColor() ? std::to_string(color.rgb()) : "none",
      std::to_string(attribute.lineWeight()),
      std::to_string(attribute.attributeFlags()),
      attribute.textStyle().isNull() ? "Standard" : nameOf(attribute.textStyle()),
      attribute.visibility() == KyDb::kInvisible ? "1" : "0",
  };
  std::string line = escaped(fields.front());
  for (std::size_t i = 1; i < fields.size(); ++i) line += "\t" + escaped(fields[i]);
  return line;
}

void viewBlock(KyDbObjectId blockId, std::vector<std::string>& out) {
  KyDbBlockTableRecord* block = nullptr;
  if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk) return;
  for (KyDbObjectId id : block->entityIds()) {
    KyDbBlockReference* reference = nullptr;
    // Entities that do not open as a block reference are passed over.
    if (kydbOpenObject(reference, id, KyDb::kForRead) != Qarn::eOk) continue;
    for (KyDbObjectId attributeId : reference->attributeIds()) {
      KyDbAttribute* attribute = nullptr;
      if (kydbOpenObject(attribute, attributeId, KyDb::kForRead) != Qarn::eOk) continue;
      out.push_back(attributeLine(*reference, *attribute));
      attribute->close();
    }
    reference->close();
  }
  block->close();
}

}  // namespace

std::vector<std::string> attributeView(KyDbDatabase& database) {
  std::vector<std::string> out;
  viewBlock(database.modelSpaceId(), out);
  KyDbBlockTable* blocks = nullptr;
  if (database.getSymbolTable(blocks, KyDb::kForRead) != Qarn::eOk) return out;
  // The ids are taken out first, so the table is closed before its records are opened.
  std::vector<KyDbObjectId> ids = blocks->recordIds();
  blocks->close();
  for (KyDbObjectId id : ids) {
    // Model space is in the block table as well and was already listed above.
    if (id != database.modelSpaceId()) viewBlock(id, out);
  }
  return out;
}

std::vector<std::string> withoutHandles(std::vector<std::string> view) {
  // Cuts after the second tab: A1, B2, TITLE, x becomes TITLE, x. With fewer than two tabs, npos +
  // 1 wraps to 0 and the line stays whole.
  for (std::string& line : view) line = line.substr(line.find('\t', line.find('\t') + 1) + 1);
  return view;
}

KyDbObjectId findAttribute(KyDbDatabase& database, const std::u16string& tag) {
  KyDbBlockTableRecord* space = nullptr;
  KyDbObjectId found;
  if (kydbOpenObject(space, database.modelSpaceId(), KyDb::kForRead) != Qarn::eOk) return found;
  for (KyDbObjectId id : space->entityIds()) {
    KyDbBlockReference* reference = nullptr;
    // Once an id is found nothing more is opened, but the loops run out so that every opened
    // object is closed.
    if (found.isNull() && kydbOpenObject(reference, id, KyDb::kForRead) == Qarn::eOk) {
      for (KyDbObjectId attributeId : reference->attributeIds()) {
        KyDbAttribute* attribute = nullptr;
        if (found.isNull() && kydbOpenObject(attribute, attributeId, KyDb::kForRead) == Qarn::eOk) {
          if (attribute->tagConst() == tag) found = attributeId;
          attribute->close();
        }
      }
      reference->close();
    }
  }
  space->close();
  return found;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream stream(text);
  // A line break at the end adds no empty line, and a carriage return stays in its line.
  for (std::string line; std::getline(stream, line);) out.push_back(line);
  return out;
}

}  // namespace ky::dxf::test
