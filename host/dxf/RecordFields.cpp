#include "host/dxf/RecordFields.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

#include <cassert>

namespace ky::dxf {

namespace {

constexpr std::size_t kChunkSize = 250;

// Arrays of block references are INSERT records with their own subclass.
std::string_view fieldTableOf(std::span<const Tag> record)
{
    std::string_view type = recordType(record);
    if (type != "INSERT")
        return type;
    for (const Tag& tag : record) {
        if (tag.code == 100 && trimBlanks(tag.value) == "AcDbMInsertBlock")
            return "MINSERT";
    }
    return type;
}

const FieldCode* codeOf(std::span<const Tag> record, Field field, Part part)
{
    switch (part) {
    case Part::Main:
        return fieldCode(fieldTableOf(record), field);
    case Part::Embedded:
        return embeddedFieldCode(field);
    }
    return nullptr;
}

std::optional<std::size_t> findGroup(std::span<const Tag> record, const FieldCode& code, int groupCode, Part part)
{
    RecordLayout layout(record);
    switch (part) {
    case Part::Main:
        return layout.find(code.subclass, groupCode);
    case Part::Embedded:
        return layout.findEmbedded(groupCode);
    }
    return std::nullopt;
}

std::size_t insertionPoint(TagList& record, const FieldCode& code, Part part)
{
    RecordLayout layout(record);
    if (part == Part::Embedded)
        return layout.xdataBegin();
    if (std::optional<std::size_t> point = layout.insertionPoint(code.subclass))
        return *point;
    std::size_t end = layout.mainEnd();
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(end), Tag{100, 0, std::string(code.subclass)});
    return end + 1;
}

void setGroup(TagList& record, const FieldCode& code, int groupCode, std::string value, Part part)
{
    if (std::optional<std::size_t> index = findGroup(record, code, groupCode, part)) {
        record[*index].value = std::move(value);
        return;
    }
    std::size_t at = insertionPoint(record, code, part);
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{groupCode, 0, std::move(value)});
}

// Splits at most kChunkSize bytes off the front without cutting a UTF-8 sequence in two.
std::size_t chunkLength(std::string_view text)
{
    if (text.size() <= kChunkSize)
        return text.size();
    std::size_t length = kChunkSize;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length > 0 ? length : kChunkSize;
}

} // namespace

std::string_view recordType(std::span<const Tag> record)
{
    return record.empty() ? std::string_view() : trimBlanks(record.front().value);
}

bool hasEmbeddedObject(std::span<const Tag> record) { return RecordLayout(record).embeddedBegin() < record.size(); }

std::optional<std::string_view> readText(std::span<const Tag> record, Field field, Part part)
{
    const FieldCode* code = codeOf(record, field, part);
    if (!code)
        return std::nullopt;
    std::optional<std::size_t> index = findGroup(record, *code, code->code, part);
    if (!index)
        return std::nullopt;
    return std::string_view(record[*index].value);
}

std::optional<double> readDouble(std::span<const Tag> record, Field field, Part part)
{
    std::optional<std::string_view> text = readText(record, field, part);
    return text ? parseDouble(*text) : std::nullopt;
}

std::optional<std::int64_t> readInteger(std::span<const Tag> record, Field field, Part part)
{
    std::optional<std::string_view> text = readText(record, field, part);
    return text ? parseInteger(*text) : std::nullopt;
}

std::optional<Point3> readPoint(std::span<const Tag> record, Field field, Part part)
{
    const FieldCode* code = codeOf(record, field, part);
    if (!code)
        return std::nullopt;
    std::optional<std::size_t> x = findGroup(record, *code, code->code, part);
    if (!x)
        return std::nullopt;
    Point3 point{parseDouble(record[*x].value).value_or(0), 0, 0};
    if (*x + 1 < record.size() && record[*x + 1].code == code->code + 10)
        point.y = parseDouble(record[*x + 1].value).value_or(0);
    if (*x + 2 < record.size() && record[*x + 2].code == code->code + 20)
        point.z = parseDouble(record[*x + 2].value).value_or(0);
    return point;
}

std::string readMTextContents(std::span<const Tag> record, Part part)
{
    RecordLayout layout(record);
    std::size_t begin = 1;
    std::size_t end = layout.mainEnd();
    if (part == Part::Embedded) {
        begin = layout.embeddedBegin() + 1;
        end = layout.xdataBegin();
    }
    std::string contents;
    for (std::size_t i = begin; i < end; ++i) {
        if (record[i].code == 3)
            contents += record[i].value;
        if (record[i].code == 1)
            return contents + record[i].value;
    }
    return contents;
}

void writeText(TagList& record, Field field, std::string_view value, Part part)
{
    const FieldCode* code = codeOf(record, field, part);
    assert(code && "a field the record's type does not have");
    if (readText(record, field, part) == value)
        return;
    setGroup(record, *code, code->code, std::string(value), part);
}

void writeDouble(TagList& record, Field field, double value, Part part)
{
    if (readDouble(record, field, part) == value)
        return;
    writeText(record, field, formatDouble(value), part);
}

void writeInteger(TagList& record, Field field, std::int64_t value, Part part)
{
    if (readInteger(record, field, part) == value)
        return;
    writeText(record, field, std::to_string(value), part);
}

void writePoint(TagList& record, Field field, const Point3& point, Part part)
{
    const FieldCode* code = codeOf(record, field, part);
    assert(code && "a field the record's type does not have");
    if (readPoint(record, field, part) == point)
        return;
    std::optional<std::size_t> x = findGroup(record, *code, code->code, part);
    if (!x) {
        std::size_t at = insertionPoint(record, *code, part);
        record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{code->code, 0, {}});
        x = at;
    }
    const double values[] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
        std::size_t index = *x + static_cast<std::size_t>(axis);
        int groupCode = code->code + 10 * axis;
        if (index >= record.size() || record[index].code != groupCode)
            record.insert(record.begin() + static_cast<std::ptrdiff_t>(index), Tag{groupCode, 0, {}});
        if (parseDouble(record[index].value) != values[axis])
            record[index].value = formatDouble(values[axis]);
    }
}

void eraseField(TagList& record, Field field, Part part)
{
    const FieldCode* code = codeOf(record, field, part);
    if (!code)
        return;
    if (std::optional<std::size_t> index = findGroup(record, *code, code->code, part))
        record.erase(record.begin() + static_cast<std::ptrdiff_t>(*index));
}

void writeMTextContents(TagList& record, std::string_view contents, Part part)
{
    if (readMTextContents(record, part) == contents)
        return;
    const FieldCode* code = codeOf(record, Field::Text, part);
    assert(code && "multi-line contents in a record without them");
    std::optional<std::size_t> at;
    while (std::optional<std::size_t> chunk = findGroup(record, *code, 3, part)) {
        record.erase(record.begin() + static_cast<std::ptrdiff_t>(*chunk));
        at = at ? std::min(*at, *chunk) : *chunk;
    }
    if (std::optional<std::size_t> last = findGroup(record, *code, 1, part)) {
        record.erase(record.begin() + static_cast<std::ptrdiff_t>(*last));
        at = at ? std::min(*at, *last) : *last;
    }
    std::size_t index = at ? *at : insertionPoint(record, *code, part);
    while (contents.size() > kChunkSize) {
        std::size_t length = chunkLength(contents);
        record.insert(record.begin() + static_cast<std::ptrdiff_t>(index++), Tag{3, 0, std::string(contents.substr(0, length))});
        contents.remove_prefix(length);
    }
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(index), Tag{1, 0, std::string(contents)});
}

} // namespace ky::dxf
