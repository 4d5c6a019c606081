#include "host/dxf/DrawingWriter.h"

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"
#include "host/dxf/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ky::dxf {

namespace {

struct Patcher {
    TagList& tags;
    const PatchContext& context;
    Part part = Part::Main;

    bool has(Field field) const { return readText(tags, field, part).has_value(); }

    // Absent groups mean their default: a default value is not added.
    void number(Field field, double value, double fallback)
    {
        if (has(field) || value != fallback)
            writeDouble(tags, field, value, part);
    }
    void integer(Field field, std::int64_t value, std::int64_t fallback)
    {
        if (has(field) || value != fallback)
            writeInteger(tags, field, value, part);
    }
    void point(Field field, const KyGePoint3d& value, bool required)
    {
        if (required || has(field) || value != KyGePoint3d::kOrigin)
            writePoint(tags, field, {value.x, value.y, value.z}, part);
    }
    void vector(Field field, const KyGeVector3d& value, const KyGeVector3d& fallback)
    {
        if (has(field) || value != fallback)
            writePoint(tags, field, {value.x, value.y, value.z}, part);
    }
    void angle(Field field, double radians)
    {
        std::optional<double> kept = readDouble(tags, field, part);
        if (kept && std::fabs(std::remainder(*kept - degreesOf(radians), 360.0)) < 1e-9)
            return;
        number(field, degreesOf(radians), 0);
    }
    // Text compares with escapes resolved, so that a value kept as \U+XXXX stays as it was.
    void text(Field field, const std::string& value, const char* fallback)
    {
        std::optional<std::string_view> kept = readText(tags, field, part);
        if (kept && decodeUnicodeEscapes(*kept) == value)
            return;
        if (kept || !fallback || value != fallback)
            writeText(tags, field, value, part);
    }
    void name(Field field, KyDbObjectId id, const char* fallback)
    {
        if (id.isNull())
            return;
        std::string value = context.nameOf(id);
        std::optional<std::string_view> kept = readText(tags, field, part);
        if (kept && foldCase(textOf(*kept)) == foldCase(textOf(value)))
            return;
        if (kept || !fallback || foldCase(textOf(value)) != foldCase(textOf(fallback)))
            writeText(tags, field, value, part);
    }
};

void patchColor(Patcher& patch, const KyCmColor& color)
{
    patch.integer(Field::ColorIndex, color.colorIndex(), 256);
    if (color.isByColor()) {
        patch.integer(Field::TrueColor, color.rgb(), -1);
        return;
    }
    eraseField(patch.tags, Field::TrueColor);
    eraseField(patch.tags, Field::ColorName);
}

// Named plot styles are written as the handle of their dictionary entry; a name the drawing's
// dictionary lacks keeps what the file had.
void patchPlotStyle(Patcher& patch, const KyDbEntity& entity)
{
    KyChar* allocated = entity.plotStyleName();
    std::u16string name = allocated ? allocated : u"";
    kyutDelString(allocated);
    std::optional<std::string_view> kept = readText(patch.tags, Field::PlotStyle);
    const PlotStyleName* keptStyle = kept ? findPlotStyleByHandle(patch.context.plotStyles, *kept) : nullptr;
    if (keptStyle ? equalsNoCase(keptStyle->name, name) : equalsNoCase(name, u"ByLayer"))
        return;
    if (const PlotStyleName* style = findPlotStyleByName(patch.context.plotStyles, name))
        writeText(patch.tags, Field::PlotStyle, style->handle);
}

void patchCommon(Patcher& patch, const KyDbEntity& entity)
{
    patchPlotStyle(patch, entity);
    patch.name(Field::Layer, entity.layerId(), nullptr);
    patch.name(Field::Linetype, entity.linetypeId(), "ByLayer");
    patchColor(patch, entity.color());
    patch.integer(Field::Lineweight, entity.lineWeight(), KyDb::kLnWtByLayer);
    patch.integer(Field::Visibility, entity.visibility() == KyDb::kInvisible ? 1 : 0, 0);
}

void patchText(Patcher& patch, const KyDbText& text)
{
    patch.point(Field::Position, text.position(), true);
    bool aligned = text.horizontalMode() != KyDb::kTextLeft || text.verticalMode() != KyDb::kTextBase;
    if (aligned || patch.has(Field::Alignment))
        patch.point(Field::Alignment, text.alignmentPoint(), true);
    patch.number(Field::Thickness, text.thickness(), 0);
    patch.number(Field::Height, text.height(), -1);
    patch.angle(Field::Rotation, text.rotation());
    patch.number(Field::WidthFactor, text.widthFactor(), 1);
    patch.angle(Field::Oblique, text.oblique());
    patch.name(Field::Style, text.textStyle(), "Standard");
    patch.integer(Field::Generation, (text.isMirroredInX() ? 2 : 0) | (text.isMirroredInY() ? 4 : 0), 0);
    patch.integer(Field::Horizontal, text.horizontalMode(), 0);
    patch.integer(Field::Vertical, text.verticalMode(), 0);
    patch.vector(Field::Extrusion, text.normal(), KyGeVector3d::kZAxis);
}

void patchMText(Patcher& patch, const KyDbMText& mtext)
{
    patch.point(Field::Position, mtext.location(), true);
    patch.number(Field::Height, mtext.textHeight(), -1);
    patch.number(Field::Width, mtext.width(), -1);
    patch.integer(Field::Attachment, mtext.attachment(), -1);
    patch.name(Field::Style, mtext.textStyle(), "Standard");
    patch.vector(Field::Direction, mtext.direction(), KyGeVector3d::kXAxis);
    patch.number(Field::LineSpacingFactor, mtext.lineSpacingFactor(), 1);
    patch.vector(Field::Extrusion, mtext.normal(), KyGeVector3d::kZAxis);
    std::string contents = fileText(mtext.contentsConst());
    if (decodeUnicodeEscapes(readMTextContents(patch.tags, patch.part)) != contents)
        writeMTextContents(patch.tags, contents, patch.part);
}

void patchEmbedded(Patcher& patch, const KyDbMText* mtext)
{
    if (!mtext || !hasEmbeddedObject(patch.tags))
        return;
    Patcher embedded{patch.tags, patch.context, Part::Embedded};
    patchMText(embedded, *mtext);
}

bool isVertexGroup(int code)
{
    return code == 10 || code == 20 || code == 40 || code == 41 || code == 42 || code == 91;
}

void rewriteVertices(TagList& tags, const std::vector<KyDbPolyline::Vertex>& vertices)
{
    std::erase_if(tags, [](const Tag& tag) { return isVertexGroup(tag.code); });
    TagList groups;
    for (const KyDbPolyline::Vertex& vertex : vertices) {
        groups.push_back({10, 0, formatDouble(vertex.x)});
        groups.push_back({20, 0, formatDouble(vertex.y)});
        if (vertex.startWidth != 0 || vertex.endWidth != 0) {
            groups.push_back({40, 0, formatDouble(vertex.startWidth)});
            groups.push_back({41, 0, formatDouble(vertex.endWidth)});
        }
        if (vertex.bulge != 0)
            groups.push_back({42, 0, formatDouble(vertex.bulge)});
    }
    std::size_t at = RecordLayout(tags).mainEnd();
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(at), groups.begin(), groups.end());
}

void patchPolyline(Patcher& patch, const KyDbPolyline& polyline)
{
    std::int64_t flags = readInteger(patch.tags, Field::PolylineFlags).value_or(0);
    patch.integer(Field::PolylineFlags, (flags & ~1) | (polyline.isClosed() ? 1 : 0), 0);
    patch.number(Field::Elevation, polyline.elevation(), 0);
    if (polylineVertices(patch.tags) == polyline.vertices())
        return;
    rewriteVertices(patch.tags, polyline.vertices());
    writeInteger(patch.tags, Field::VertexCount, polyline.numVerts());
}

void patchReference(Patcher& patch, const KyDbBlockReference& reference)
{
    patch.name(Field::BlockName, reference.blockTableRecord(), nullptr);
    patch.point(Field::Position, reference.position(), true);
    KyGeScale3d scale = reference.scaleFactors();
    patch.number(Field::ScaleX, scale.sx, 1);
    patch.number(Field::ScaleY, scale.sy, 1);
    patch.number(Field::ScaleZ, scale.sz, 1);
    patch.angle(Field::Rotation, reference.rotation());
    patch.vector(Field::Extrusion, reference.normal(), KyGeVector3d::kZAxis);
    patch.integer(Field::AttributesFollow, reference.attributeIds().empty() ? 0 : 1, 0);
    if (auto* array = KyDbMInsertBlock::cast(&reference)) {
        patch.integer(Field::Columns, array->columns(), 1);
        patch.integer(Field::Rows, array->rows(), 1);
        patch.number(Field::ColumnSpacing, array->columnSpacing(), 0);
        patch.number(Field::RowSpacing, array->rowSpacing(), 0);
    }
}

} // namespace

double degreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }

void patchEntity(const KyDbEntity& entity, TagList& tags, const PatchContext& context)
{
    Patcher patch{tags, context};
    patchCommon(patch, entity);
    if (auto* attribute = KyDbAttribute::cast(&entity)) {
        patchText(patch, *attribute);
        if (!attribute->isMTextAttribute())
            patch.text(Field::Text, fileText(attribute->textStringConst()), nullptr);
        patch.text(Field::Tag, fileText(attribute->tagConst()), nullptr);
        patch.integer(Field::AttributeFlags, attribute->attributeFlags(), -1);
        patchEmbedded(patch, attribute->getMTextAttributeConst());
    } else if (auto* definition = KyDbAttributeDefinition::cast(&entity)) {
        patchText(patch, *definition);
        if (!definition->isMTextAttributeDefinition())
            patch.text(Field::Text, fileText(definition->textStringConst()), nullptr);
        patch.text(Field::Prompt, fileText(definition->promptConst()), nullptr);
        patch.text(Field::Tag, fileText(definition->tagConst()), nullptr);
        patch.integer(Field::AttributeFlags, definition->attributeFlags(), -1);
        patchEmbedded(patch, definition->getMTextAttributeDefinitionConst());
    } else if (auto* text = KyDbText::cast(&entity)) {
        patchText(patch, *text);
        patch.text(Field::Text, fileText(text->textStringConst()), nullptr);
    } else if (auto* mtext = KyDbMText::cast(&entity)) {
        patchMText(patch, *mtext);
    } else if (auto* line = KyDbLine::cast(&entity)) {
        patch.point(Field::Start, line->startPoint(), true);
        patch.point(Field::End, line->endPoint(), true);
    } else if (auto* arc = KyDbArc::cast(&entity)) {
        patch.point(Field::Position, arc->center(), true);
        patch.number(Field::Radius, arc->radius(), -1);
        patch.angle(Field::StartAngle, arc->startAngle());
        patch.angle(Field::EndAngle, arc->endAngle());
        patch.vector(Field::Extrusion, arc->normal(), KyGeVector3d::kZAxis);
    } else if (auto* circle = KyDbCircle::cast(&entity)) {
        patch.point(Field::Position, circle->center(), true);
        patch.number(Field::Radius, circle->radius(), -1);
        patch.vector(Field::Extrusion, circle->normal(), KyGeVector3d::kZAxis);
    } else if (auto* polyline = KyDbPolyline::cast(&entity)) {
        patchPolyline(patch, *polyline);
    } else if (auto* reference = KyDbBlockReference::cast(&entity)) {
        patchReference(patch, *reference);
    }
}

} // namespace ky::dxf
