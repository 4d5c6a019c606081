#include "host/dxf/DrawingLoader.h"

#include "host/dxf/AnnotativeData.h"
#include "host/dxf/DatabaseInsertion.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

namespace ky::dxf {

namespace {

bool isModelledSection(std::string_view name)
{
    return name == "HEADER" || name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
}

std::optional<std::string_view> headerText(const DxfFile& file, std::string_view name)
{
    std::span<const Tag> value = file.headerVariable(name);
    return value.empty() ? std::nullopt : std::optional<std::string_view>(trimBlanks(value.front().value));
}

std::optional<std::int64_t> headerInteger(const DxfFile& file, std::string_view name)
{
    std::optional<std::string_view> text = headerText(file, name);
    return text ? parseInteger(*text) : std::nullopt;
}

} // namespace

db::RawTags takeRawTags(std::span<Tag> tags)
{
    db::RawTags raw;
    raw.reserve(tags.size());
    for (Tag& tag : tags)
        raw.push_back(db::RawTag{tag.code, std::move(tag.value)});
    return raw;
}

DrawingLoader::DrawingLoader(DxfFile& file) : m_file(file), m_database(std::make_unique<KyDbDatabase>(false)) {}

DxfResult<std::unique_ptr<KyDbDatabase>> DrawingLoader::load()
{
    reserveFileHandles();
    keepSections();
    for (const DxfSection& section : m_file.sections) {
        std::optional<DxfError> error;
        if (section.name == "TABLES")
            error = loadTables(section);
        else if (section.name == "BLOCKS")
            error = loadBlocks(section);
        else if (section.name == "ENTITIES")
            error = loadEntities(recordsOf(section), KyDbObjectId::kNull);
        else if (section.name == "OBJECTS")
            error = loadObjects(section);
        if (error)
            return *error;
    }
    resolveReferences();
    linkDynamicBlocks();
    m_database->completeDrawing();
    completeEntities();
    applyHeader();
    loadHeader();
    return std::move(m_database);
}

// Objects the database numbers itself must not take a handle the file still uses.
void DrawingLoader::reserveFileHandles()
{
    std::uint64_t highest = 0;
    for (const Tag& tag : m_file.groups) {
        ValueType type = valueTypeOf(tag.code);
        if (type == ValueType::Handle && tag.code != 1005)
            highest = std::max(highest, parseHandle(tag.value).value_or(0));
    }
    m_database->setHandseed(KyDbHandle(highest + 1));
}

std::vector<DrawingLoader::Record> DrawingLoader::recordsOf(const DxfSection& section)
{
    std::vector<Record> records;
    Tag* base = m_file.groups.data() + (section.tags.data() - m_file.groups.data());
    for (RecordSpan span : splitRecords(section.tags))
        records.push_back(Record{std::span<Tag>(base + span.begin, span.end - span.begin)});
    return records;
}

// Every section keeps its place; those the database does not model keep their groups too.
void DrawingLoader::keepSections()
{
    std::vector<db::RawSection>& sections = m_database->rawSections();
    if (!m_file.leading.empty()) {
        Tag* begin = m_file.groups.data();
        sections.push_back({"", takeRawTags(std::span<Tag>(begin, m_file.leading.size()))});
    }
    for (const DxfSection& section : m_file.sections) {
        db::RawTags tags;
        if (!isModelledSection(section.name)) {
            Tag* begin = m_file.groups.data() + (section.tags.data() - m_file.groups.data());
            tags = takeRawTags(std::span<Tag>(begin, section.tags.size()));
        }
        sections.push_back({section.name, std::move(tags)});
    }
}

// Header variables are kept whole, after the values the database models were taken from them.
void DrawingLoader::loadHeader()
{
    const DxfSection* header = m_file.section("HEADER");
    if (!header)
        return;
    Tag* base = m_file.groups.data() + (header->tags.data() - m_file.groups.data());
    std::vector<db::HeaderVariable>& variables = m_database->headerVariables();
    for (std::size_t i = 0; i < header->tags.size();) {
        std::size_t end = i + 1;
        while (end < header->tags.size() && header->tags[end].code != 9)
            ++end;
        std::string name = header->tags[i].code == 9 ? std::string(trimBlanks(base[i].value)) : std::string();
        std::size_t first = header->tags[i].code == 9 ? i + 1 : i;
        variables.push_back({std::move(name), takeRawTags(std::span<Tag>(base + first, end - first))});
        i = end;
    }
}

void DrawingLoader::applyHeader()
{
    KyDbDatabase& database = *m_database;
    if (std::optional<std::string_view> style = headerText(m_file, "$TEXTSTYLE")) {
        auto found = m_styles.find(foldCase(textOf(*style)));
        if (found != m_styles.end())
            database.setTextstyle(found->second);
    }
    if (std::optional<std::string_view> layer = headerText(m_file, "$CLAYER")) {
        KyDbLayerTable* layers = nullptr;
        KyDbObjectId layerId;
        if (database.getSymbolTable(layers, KyDb::kForRead) == Qarn::eOk) {
            if (layers->getAt(textOf(*layer).c_str(), layerId) == Qarn::eOk)
                database.setClayer(layerId);
            layers->close();
        }
    }
    if (std::optional<std::int64_t> mode = headerInteger(m_file, "$PSTYLEMODE"))
        database.setPlotStyleMode(*mode != 0);
    if (std::optional<std::int64_t> units = headerInteger(m_file, "$LUNITS"))
        database.setLunits(static_cast<int>(*units));
    if (std::optional<std::int64_t> precision = headerInteger(m_file, "$LUPREC"))
        database.setLuprec(static_cast<int>(*precision));
    if (std::optional<std::int64_t> units = headerInteger(m_file, "$AUNITS"))
        database.setAunits(static_cast<int>(*units));
    if (std::optional<std::int64_t> precision = headerInteger(m_file, "$AUPREC"))
        database.setAuprec(static_cast<int>(*precision));
    if (std::optional<std::string_view> base = headerText(m_file, "$ANGBASE"))
        database.setAngbase(radiansOf(parseDouble(*base).value_or(0)));
    database.setAngdir(headerInteger(m_file, "$ANGDIR").value_or(0) == 1);
    if (std::optional<std::string_view> seed = headerText(m_file, "$HANDSEED")) {
        if (std::optional<KyDbHandle> handle = KyDbHandle::fromText(*seed))
            database.setHandseed(*handle);
    }
}

// Where the database could not give an object the file's handle, references to that handle are
// made to the object all the same.
void DrawingLoader::rememberFileHandle(Record record, KyDbObjectId id)
{
    std::optional<KyDbHandle> handle = handleOf(record);
    if (handle && !id.isNull() && id.handle() != *handle)
        m_renumbered.emplace(handle->value(), id);
}

KyDbObjectId DrawingLoader::idOf(std::string_view handleText)
{
    std::optional<KyDbHandle> handle = KyDbHandle::fromText(trimBlanks(handleText));
    if (handle) {
        auto renumbered = m_renumbered.find(handle->value());
        if (renumbered != m_renumbered.end())
            return renumbered->second;
    }
    KyDbObjectId id;
    if (handle && !handle->isNull())
        m_database->getKyDbObjectId(id, true, *handle);
    return id;
}

std::optional<KyDbHandle> DrawingLoader::handleOf(Record record) const
{
    int code = record.type() == "DIMSTYLE" ? 105 : 5;
    for (std::size_t i = 1; i < record.tags.size() && record.tags[i].code != 100; ++i) {
        if (record.tags[i].code == code)
            return KyDbHandle::fromText(trimBlanks(record.tags[i].value));
    }
    return std::nullopt;
}

KyDbObjectId DrawingLoader::ownerOf(Record record)
{
    RecordLayout layout(record.tags);
    std::optional<std::size_t> owner = layout.find("", 330);
    return owner ? idOf(record.tags[*owner].value) : KyDbObjectId::kNull;
}

Qarn::ErrorStatus DrawingLoader::add(KyDbObject* object, Record record, KyDbObjectId& id)
{
    return addObject(*m_database, object, handleOf(record).value_or(KyDbHandle()), id);
}

// The groups the database keeps for the object: all of them, extension data apart. Taken last,
// since they are moved out of the file.
void DrawingLoader::keepTags(KyDbObject& object, Record record)
{
    linkExtensionDictionary(object, record);
    std::size_t xdata = RecordLayout(record.tags).xdataBegin();
    object.setXData(takeRawTags(record.tags.subspan(xdata)));
    if (annotativeIn(object.xData()).value_or(false)) {
        if (auto* entity = KyDbEntity::cast(&object))
            entity->setAnnotativeFlag(true);
        if (auto* style = KyDbTextStyleTableRecord::cast(&object))
            style->setAnnotative(true);
    }
    object.setRawTags(takeRawTags(record.tags.first(xdata)));
}

void DrawingLoader::linkExtensionDictionary(KyDbObject& object, Record record)
{
    bool inDictionaryGroup = false;
    for (const Tag& tag : record.tags) {
        if (tag.code == 102)
            inDictionaryGroup = trimBlanks(tag.value) == "{ACAD_XDICTIONARY";
        else if (tag.code == 360 && inDictionaryGroup) {
            object.setExtensionDictionary(idOf(tag.value));
            return;
        }
    }
}

DxfError DrawingLoader::errorAt(Record record, const std::string& message) const
{
    const Tag& start = record.tags.front();
    return DxfError{m_file.positionKind(), start.where,
                    std::string(record.type()) + " " + message};
}

} // namespace ky::dxf
