/*
 * Carries a parsed file's sections and header into the database: the order of sections, the header
 * variables with their groups, and the settings the database has setters for. Settings are looked
 * up by variable name in the parsed file, and an absent or malformed one mostly leaves the
 * database as it was. applyHeader resolves the current text style and layer by name, so both
 * tables must be loaded before it runs.
 */
#include "host/dxf/DrawingLoader.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

bool isModelledSection(std::string_view name) {
  return name == "HEADER" || name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
}

// Gives only the variable's first group, as a view into the file's own text that must not outlive
// it.
std::optional<std::string_view> headerText(const DxfFile& file, std::string_view name) {
  std::span<const Tag> value = file.headerVariable(name);
  return value.empty() ? std::nullopt : std::optional<std::string_view>(trimBlanks(value.front().value));
}

// Absent and unparsable values both come back empty, so callers treat them alike.
std::optional<std::int64_t> headerInteger(const DxfFile& file, std::string_view name) {
  std::optional<std::string_view> text = headerText(file, name);
  return text ? parseInteger(*text) : std::nullopt;
}

}  // namespace

// Every section keeps its place; those the database does not model keep their groups too.
void DrawingLoader::keepSections() {
  std::vector<db::RawSection>& sections = m_database->rawSections();
  if (!m_file.leading.empty()) {
    // The leading groups are the first of the file, so they start at the beginning of the group
    // array. The empty name makes the writer put them out without SECTION and ENDSEC around them.
    Tag* begin = m_file.groups.data();
    sections.push_back({"", takeRawTags(std::span<Tag>(begin, m_file.leading.size()))});
  }
  for (const DxfSection& section : m_file.sections) {
    // A modelled section stays empty here and only marks the place where the writer generates it
    // again.
    db::RawTags tags;
    if (!isModelledSection(section.name)) {
      // The section sees its groups as read-only; its offset into the group array gives the same
      // groups as writable ones.
      Tag* begin = m_file.groups.data() + (section.tags.data() - m_file.groups.data());
      tags = takeRawTags(std::span<Tag>(begin, section.tags.size()));
    }
    sections.push_back({section.name, std::move(tags)});
  }
}

// Header variables are kept whole, after the values the database models were taken from them.
std::optional<DxfError> DrawingLoader::loadHeader() {
  const DxfSection* header = m_file.section("HEADER");
  if (!header) return std::nullopt;
  Tag* base = m_file.groups.data() + (header->tags.data() - m_file.groups.data());
  std::vector<db::HeaderVariable>& variables = m_database->headerVariables();
  for (std::size_t i = 0; i < header->tags.size();) {
    // A variable runs from its group 9 to the next one. With codes 9, 1, 9, 70 the first pass has
    // i = 0 and end = 2, the second i = 2 and end = 4.
    std::size_t end = i + 1;
    while (end < header->tags.size() && header->tags[end].code != 9) ++end;
    std::string name = header->tags[i].code == 9 ? std::string(trimBlanks(base[i].value)) : std::string();
    // The groups before the first variable are kept under an empty name, so a variable cannot have one.
    if (header->tags[i].code == 9 && name.empty())
      return m_file.errorAt(header->tags[i], "a header variable without a name (group 9)");
    std::size_t first = header->tags[i].code == 9 ? i + 1 : i;
    variables.push_back({std::move(name), takeRawTags(std::span<Tag>(base + first, end - first))});
    i = end;
  }
  return std::nullopt;
}

void DrawingLoader::applyHeader() {
  KyDbDatabase& database = *m_database;
  if (std::optional<std::string_view> style = headerText(m_file, "$TEXTSTYLE")) {
    // A style name the file does not define gives a null id, and the current style stays.
    KyDbObjectId styleId = m_names.find(FileNames::Table::TextStyle, *style);
    if (!styleId.isNull()) database.setTextstyle(styleId);
  }
  if (std::optional<std::string_view> layer = headerText(m_file, "$CLAYER")) {
    KyDbLayerTable* layers = nullptr;
    KyDbObjectId layerId;
    if (database.getSymbolTable(layers, KyDb::kForRead) == Qarn::eOk) {
      if (layers->getAt(textOf(*layer).c_str(), layerId) == Qarn::eOk) database.setClayer(layerId);
      layers->close();
    }
  }
  if (std::optional<std::int64_t> mode = headerInteger(m_file, "$PSTYLEMODE")) database.setPlotStyleMode(*mode != 0);
  if (std::optional<std::int64_t> units = headerInteger(m_file, "$LUNITS"))
    database.setLunits(static_cast<int>(*units));
  if (std::optional<std::int64_t> precision = headerInteger(m_file, "$LUPREC"))
    database.setLuprec(static_cast<int>(*precision));
  if (std::optional<std::int64_t> units = headerInteger(m_file, "$AUNITS"))
    database.setAunits(static_cast<int>(*units));
  if (std::optional<std::int64_t> precision = headerInteger(m_file, "$AUPREC"))
    database.setAuprec(static_cast<int>(*precision));
  // The file has the angle in degrees, the database in radians.
  if (std::optional<std::string_view> base = headerText(m_file, "$ANGBASE"))
    database.setAngbase(radiansOf(parseDouble(*base).value_or(0)));
  // Set even when the variable is absent, which counts as 0.
  database.setAngdir(headerInteger(m_file, "$ANGDIR").value_or(0) == 1);
  if (std::optional<std::string_view> seed = headerText(m_file, "$HANDSEED")) {
    // The writer numbers new objects from this seed upwards, so a seed that cannot be read is not
    // applied.
    if (std::optional<KyDbHandle> handle = KyDbHandle::fromText(*seed)) database.setHandseed(*handle);
  }
}

}  // namespace ky::dxf
