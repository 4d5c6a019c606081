#include "host/dxf/DrawingWriter.h"

#include "host/dxf/CaretEscapes.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/GroupCode.h"

#include <algorithm>

namespace ky::dxf {

namespace {

constexpr std::size_t kPartSize = std::size_t{4} << 20;
constexpr std::size_t kPartSlack = std::size_t{64} << 10;

std::string headerValue(const KyDbDatabase& database, std::string_view name) {
  for (const db::HeaderVariable& variable : database.headerVariables()) {
    if (variable.name == name && !variable.tags.empty()) return std::string(trimBlanks(variable.tags.front().value));
  }
  return {};
}

// A drawing read from a file keeps its version (none for a file without HEADER); a new one is
// written in the newest.
std::string versionOf(const KyDbDatabase& database) {
  if (database.rawSections().empty()) return std::string(kNewDrawingVersion);
  return std::string(knownVersion(headerValue(database, "$ACADVER")));
}

LineEnding lineEndingOf(const KyDbDatabase& database) {
  switch (database.fileLayout().lineEnding) {
    case db::FileLineEnding::CrLf:
      return LineEnding::CrLf;
    case db::FileLineEnding::Lf:
      return LineEnding::Lf;
  }
  return LineEnding::CrLf;
}

const std::vector<db::RawSection>& newDrawingSections() {
  static const std::vector<db::RawSection> sections = {
      {"HEADER", {}}, {"TABLES", {}}, {"BLOCKS", {}}, {"ENTITIES", {}}, {"OBJECTS", {}}};
  return sections;
}

}  // namespace

TagList tagsOf(const db::RawTags& raw) {
  TagList tags;
  tags.reserve(raw.size());
  for (db::RawTag tag : raw)
    tags.push_back(Tag{tag.code, tag.derived ? TagValue::derived(tag.spelling) : TagValue(tag.value)});
  return tags;
}

bool isOwnFileText(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F && c != u'^'; });
}

std::string fileText(std::u16string_view text) {
  if (isOwnFileText(text)) return std::string(text.begin(), text.end());
  return encodeCarets(toUtf8(text));
}

DrawingWriter::DrawingWriter(const KyDbDatabase& database, Encoding encoding)
    : m_database(database),
      m_version(versionOf(database)),
      m_codec(TextCodec::forFile(m_version, headerValue(database, "$DWGCODEPAGE"))),
      m_layout(tagLayoutFor(encoding, lineEndingOf(database), m_version)) {}

DrawingWriter::DrawingWriter(const DrawingWriter& whole, Piece)
    : m_database(whole.m_database),
      m_version(whole.m_version),
      m_codec(whole.m_codec),
      m_layout(whole.m_layout),
      m_isPiece(true),
      m_plotStyles(whole.m_plotStyles) {
  startPart();
}

// A file that lacked a section the database models gets it back, in its usual place, when the
// drawing has something for it (from R13 on, always: new objects point into every one).
std::vector<db::RawSection> DrawingWriter::sectionsToWrite() const {
  if (m_database.rawSections().empty()) return newDrawingSections();
  std::vector<db::RawSection> sections = m_database.rawSections();
  std::size_t next = 0;
  for (const char* name : {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}) {
    auto found =
        std::find_if(sections.begin(), sections.end(), [&](const db::RawSection& s) { return s.name == name; });
    if (found == sections.end() && (!isOlderThanR13() || hasContentFor(name)))
      found = sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(next), db::RawSection{name, {}});
    if (found != sections.end()) next = static_cast<std::size_t>(found - sections.begin()) + 1;
  }
  return sections;
}

// Whether blocks other than the spaces, or the spaces, hold entities (what old files must keep).
bool DrawingWriter::hasContentFor(std::string_view section) const {
  KyDbBlockTable* blocks = nullptr;
  if ((section != "BLOCKS" && section != "ENTITIES") || m_database.blockTableId().isNull() ||
      kydbOpenObject(blocks, m_database.blockTableId(), KyDb::kForRead) != Qarn::eOk)
    return false;
  bool found = false;
  for (KyDbObjectId id : blocks->recordIds()) {
    bool isSpace = id == m_database.modelSpaceId() || id == m_database.paperSpaceId();
    KyDbBlockTableRecord* block = nullptr;
    if (isSpace != (section == "ENTITIES") || kydbOpenObject(block, id, KyDb::kForRead) != Qarn::eOk) continue;
    found = found || !block->entityIds().empty();
    block->close();
  }
  blocks->close();
  return found;
}

// The header goes where the file's last one was, written with the handle seed known then; once
// everything else is written, it is written again with the seed every new handle left, in its
// place. The answer is whether that worked: a header of another length cannot go over a written
// one.
bool DrawingWriter::writeSections() {
  const std::vector<db::RawSection> sections = sectionsToWrite();
  m_plotStyles = plotStyleNames(m_database);
  startPart();
  if (m_layout.encoding == Encoding::Binary) m_parts.back() = kBinarySentinel;
  const db::RawSection* header = nullptr;
  std::size_t headerPart = 0;
  std::uint64_t headerOffset = 0;
  std::string headerText;
  for (const db::RawSection& section : sections) {
    if (section.name != "HEADER") {
      writeSection(section);
      continue;
    }
    header = &section;
    startPart();
    headerPart = m_parts.size() - 1;
    headerOffset = m_handedOn;
    writeSection(section);
    headerText = m_parts.back();
    startPart();
  }
  m_tags->write(0, "EOF");
  takeProblem();
  if (m_sink) {
    while (!m_parts.empty()) handOn();
  }
  if (!header) return true;
  std::string again;
  startPart(again);
  writeSection(*header);
  takeProblem();
  m_tags.reset();
  if (again == headerText) return true;
  if (!m_sink) {
    m_parts[headerPart] = std::move(again);
    return true;
  }
  return again.size() == headerText.size() && m_sink->writeAt(headerOffset, again);
}

DxfResult<std::vector<std::string>> DrawingWriter::writeParts() {
  writeSections();
  if (m_problem) return DxfError::general(*m_problem);
  return std::vector<std::string>(std::make_move_iterator(m_parts.begin()), std::make_move_iterator(m_parts.end()));
}

DxfResult<std::string> DrawingWriter::write() {
  DxfResult<std::vector<std::string>> parts = writeParts();
  if (!parts) return parts.error();
  std::size_t size = 0;
  for (const std::string& part : parts.value()) size += part.size();
  std::string text;
  text.reserve(size);
  for (const std::string& part : parts.value()) text += part;
  return text;
}

DxfResult<bool> DrawingWriter::writeTo(FileSink& sink) {
  m_sink = &sink;
  bool same = writeSections();
  m_sink = nullptr;
  if (m_problem) return DxfError::general(*m_problem);
  return same;
}

void DrawingWriter::handOn() {
  m_sink->write(m_parts.front());
  m_handedOn += m_parts.front().size();
  m_parts.pop_front();
}

// Parts are taken in steps of a few megabytes, reserved up front, so that a long section never
// holds twice its size while its text grows.
void DrawingWriter::startPart() {
  std::string& part = m_parts.emplace_back();
  part.reserve(kPartSize + kPartSlack);
  startPart(part);
  if (m_sink) {
    while (m_parts.size() > 1) handOn();
  }
}

void DrawingWriter::startPartWhenFull() {
  if (m_parts.back().size() >= kPartSize) startPart();
}

void DrawingWriter::startPart(std::string& part) {
  takeProblem();
  m_tags.emplace(part, m_codec, m_layout);
}

void DrawingWriter::takeProblem() {
  if (m_tags && !m_problem) m_problem = m_tags->problem();
}

void DrawingWriter::writeSection(const db::RawSection& section) {
  if (section.name.empty()) {
    writeRaw(section.tags);
    return;
  }
  m_tags->write(0, "SECTION");
  m_tags->write(2, section.name);
  if (section.name == "HEADER")
    writeHeader();
  else if (section.name == "TABLES")
    writeTables();
  else if (section.name == "BLOCKS")
    writeBlocks();
  else if (section.name == "ENTITIES")
    writeEntitiesSection();
  else if (section.name == "OBJECTS")
    writeObjects();
  else
    writeRaw(section.tags);
  m_tags->write(0, "ENDSEC");
}

void DrawingWriter::writeRaw(const db::RawTags& tags) {
  for (db::RawTag tag : tags) m_tags->write(tag.code, tag.value);
}

// Objects read from a file keep the handle the file gave them, so that what refers to them in
// kept groups stays right; objects made since take the database's. An object the file gave no
// handle can be referred to by none ("0").
std::string DrawingWriter::handleOf(KyDbObjectId id) {
  if (id.isNull()) return "0";
  auto found = m_handles.find(id.slot());
  if (found != m_handles.end()) return found->second;
  std::string handle = id.handle().text();
  KyDbObject* object = nullptr;
  if (kydbOpenKyDbObject(object, id, KyDb::kForRead, true) == Qarn::eOk) {
    if (!object->rawTags().empty()) handle = keptHandle(*object).value_or("0");
    object->close();
  }
  return m_handles.emplace(id.slot(), handle).first->second;
}

std::string DrawingWriter::newHandle() {
  if (m_isPiece) {
    m_pieceNeedsNewHandle = true;
    return "0";
  }
  m_nextHandle = std::max<std::uint64_t>(m_nextHandle, m_database.handseed().value());
  return formatHandle(m_nextHandle++);
}

std::optional<std::string> keptHandle(const KyDbObject& object) {
  const db::RawTags& tags = object.rawTags();
  if (tags.empty()) return std::nullopt;
  int code = trimBlanks(tags.front().value) == "DIMSTYLE" ? 105 : 5;
  for (auto tag = std::next(tags.begin()); tag != tags.end() && (*tag).code != 100; ++tag) {
    if ((*tag).code != code) continue;
    // A derived handle was the file's own spelling of the object's handle.
    if ((*tag).derived) return object.objectHandle().text();
    return std::string(trimBlanks((*tag).value));
  }
  return std::nullopt;
}

}  // namespace ky::dxf
