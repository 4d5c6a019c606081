#include "host/dxf/FieldPatcher.h"

#include "host/db/EntityCoordinates.h"
#include "host/db/MTextFormatting.h"
#include "host/dxf/GroupCode.h"

#include <numbers>

namespace ky::dxf {

namespace {

void patchColor(FieldPatcher& patch, const KyCmColor& color) {
  patch.integer(Field::ColorIndex, color.colorIndex(), 256);
  if (color.isByColor()) {
    patch.integer(Field::TrueColor, color.rgb(), -1);
    return;
  }
  // readColor lets a true color override the index and also applies a color name, so either group
  // left behind would bring the old color back on the next read.
  if (patch.has(Field::TrueColor)) eraseField(patch.edit(), Field::TrueColor);
  if (patch.has(Field::ColorName)) eraseField(patch.edit(), Field::ColorName);
}

// Named plot styles are written as the handle of their dictionary entry, ByBlock as the plot
// style type alone, and ByLayer, the reading of an entity with neither, as no handle; a type the
// file has is kept in step with the handle. Another name the drawing's dictionary lacks keeps
// what the file had, and so does every plot style of a drawing without that dictionary.
void patchPlotStyle(FieldPatcher& patch, const KyDbEntity& entity) {
  const std::vector<PlotStyleName>& styles = patch.context.plotStyles;
  if (styles.empty()) return;
  KyChar* allocated = entity.plotStyleName();
  std::u16string name = allocated ? allocated : u"";
  kyutDelString(allocated);
  if (equalsNoCase(plotStyleOf(patch.fields(), styles), name)) return;
  bool hasType = patch.has(Field::PlotStyleType);
  if (equalsNoCase(name, u"ByBlock")) {
    writeInteger(patch.edit(), Field::PlotStyleType, kPlotStyleByBlock);
    eraseField(patch.edit(), Field::PlotStyle);
  } else if (equalsNoCase(name, u"ByLayer")) {
    eraseField(patch.edit(), Field::PlotStyle);
    if (hasType) writeInteger(patch.edit(), Field::PlotStyleType, kPlotStyleByLayer);
  } else if (const PlotStyleName* style = findPlotStyleByName(styles, name)) {
    writeText(patch.edit(), Field::PlotStyle, style->handle);
    if (hasType) writeInteger(patch.edit(), Field::PlotStyleType, kPlotStyleByHandle);
  }
}

// A world point in an entity's own coordinate system, as the file keeps it. A point the file
// already has that comes out at the same place is kept, so that converting back and forth does
// not rewrite it for a rounding difference.
KyGePoint3d ownPoint(FieldPatcher& patch, Field field, const KyGePoint3d& world, const ky::db::Ecs& ecs) {
  // Relative to the distance from the origin, but absolute within one unit of it: a point at
  // (3000, 4000, 0) may differ by 5e-6, one at (0.1, 0, 0) by 1e-9.
  constexpr double kSamePlace = 1e-9;
  if (std::optional<Point3> kept = readPoint(patch.fields(), field, patch.part)) {
    KyGePoint3d keptPoint = toPoint(kept);
    double scale = std::max(1.0, std::hypot(world.x, world.y, world.z));
    if (ecs.toWorld(keptPoint).distanceTo(world) <= kSamePlace * scale) return keptPoint;
  }
  return ecs.fromWorld(world);
}

void patchCommon(FieldPatcher& patch, const KyDbEntity& entity) {
  patchPlotStyle(patch, entity);
  // The layer has no fallback name, since the reader sets no layer when the group is missing.
  patch.name(Field::Layer, entity.layerId(), std::nullopt);
  patch.name(Field::Linetype, entity.linetypeId(), "ByLayer");
  patchColor(patch, entity.color());
  patch.integer(Field::Lineweight, entity.lineWeight(), KyDb::kLnWtByLayer);
  patch.integer(Field::Visibility, entity.visibility() == KyDb::kInvisible ? 1 : 0, 0);
}

void patchText(FieldPatcher& patch, const KyDbText& text) {
  ky::db::Ecs ecs(text.normal());
  patch.point(Field::Position, ownPoint(patch, Field::Position, text.position(), ecs), true);
  bool aligned = text.horizontalMode() != KyDb::kTextLeft || text.verticalMode() != KyDb::kTextBase;
  // Left and baseline text needs no alignment point, because the reader falls back to the
  // position; one the file already has is still kept current.
  if (aligned || patch.has(Field::Alignment))
    patch.point(Field::Alignment, ownPoint(patch, Field::Alignment, text.alignmentPoint(), ecs), true);
  patch.number(Field::Thickness, text.thickness(), 0);
  patch.number(Field::Height, text.height(), -1);
  patch.angle(Field::Rotation, text.rotation());
  patch.number(Field::WidthFactor, text.widthFactor(), 1);
  patch.angle(Field::Oblique, text.oblique());
  // The fallback is the style the reader would pick for this record, which may come from its
  // embedded text.
  patch.name(Field::Style, text.textStyle(), defaultTextStyle(patch.fields()));
  // Text mirrored both ways gives 2 | 4 = 6.
  patch.integer(Field::Generation, (text.isMirroredInX() ? 2 : 0) | (text.isMirroredInY() ? 4 : 0), 0);
  patch.integer(Field::Horizontal, text.horizontalMode(), 0);
  patch.integer(Field::Vertical, text.verticalMode(), 0);
  patch.vector(Field::Extrusion, text.normal(), KyGeVector3d::kZAxis);
}

void patchMText(FieldPatcher& patch, const KyDbMText& mtext) {
  // Unlike single-line text, the location is in world coordinates in the file too, so no Ecs is
  // involved.
  patch.point(Field::Position, mtext.location(), true);
  patch.number(Field::Height, mtext.textHeight(), -1);
  patch.number(Field::Width, mtext.width(), -1);
  patch.integer(Field::Attachment, mtext.attachment(), -1);
  patch.name(Field::Style, mtext.textStyle(), "Standard");
  patch.vector(Field::Direction, mtext.direction(), KyGeVector3d::kXAxis);
  patch.number(Field::LineSpacingFactor, mtext.lineSpacingFactor(), 1);
  patch.vector(Field::Extrusion, mtext.normal(), KyGeVector3d::kZAxis);
  std::string contents = fileText(mtext.contentsConst());
  // Both sides are decoded before comparing, so a different spelling of the same text, such as
  // \U+00B0 for a degree sign, does not cause a rewrite.
  if (textOf(readMTextContents(patch.fields().tags(), patch.part)) != textOf(contents))
    writeMTextContents(patch.edit(), contents, patch.part);
}

// Other programs read a multi-line attribute's value from its own group 1 too: some write the
// first line there, others every line joined by \P, and a file may leave it empty. A new value
// is written in the way the file had it, so that no reader is left with the old one.
void patchMultiLineText(FieldPatcher& patch, const KyDbMText* mtext) {
  if (!mtext || !patch.fields().hasEmbeddedObject()) return;
  std::optional<std::string_view> kept = patch.kept(Field::Text);
  if (!kept || kept->empty()) return;
  std::u16string oldContents = textOf(readMTextContents(patch.fields().tags(), Part::Embedded));
  if (oldContents == mtext->contentsConst()) return;
  auto lines = [mtext](const std::u16string& contents) {
    KyString plain = kydbStripMTextFormatting(contents.c_str(), mtext->textStyle(), KyDbMTextStrip::kKeepParagraphs);
    std::vector<std::u16string> result(1);
    for (KyChar c : plain.view()) {
      if (c == u'\n') {
        result.emplace_back();
      } else {
        result.back() += c;
      }
    }
    return result;
  };
  std::vector<std::u16string> oldLines = lines(oldContents);
  std::vector<std::u16string> newLines = lines(mtext->contentsConst());
  bool firstLineOnly = oldLines.size() > 1 && textOf(*kept) == oldLines.front();
  std::u16string value = newLines.front();
  for (std::size_t i = 1; !firstLineOnly && i < newLines.size(); ++i) value += u"\\P" + newLines[i];
  patch.text(Field::Text, value);
}

// Updates an embedded object the record already has and does not create one.
void patchEmbedded(FieldPatcher& patch, const KyDbMText* mtext) {
  if (!mtext || !patch.fields().hasEmbeddedObject()) return;
  FieldPatcher embedded(patch.edit(), patch.context, Part::Embedded);
  patchMText(embedded, *mtext);
}

}  // namespace

double degreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }

void patchEntity(const KyDbEntity& entity, TagList& tags, const PatchContext& context) {
  FieldPatcher patch(tags, context);
  patchCommon(patch, entity);
  if (auto* attribute = KyDbAttribute::cast(&entity)) {
    patchText(patch, *attribute);
    if (!attribute->isMTextAttribute()) patch.text(Field::Text, attribute->textStringConst());
    patch.text(Field::Tag, attribute->tagConst());
    patch.integer(Field::AttributeFlags, attribute->attributeFlags(), -1);
    if (attribute->isMTextAttribute()) patchMultiLineText(patch, attribute->getMTextAttributeConst());
    patchEmbedded(patch, attribute->getMTextAttributeConst());
  } else if (auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    patchText(patch, *definition);
    if (!definition->isMTextAttributeDefinition()) patch.text(Field::Text, definition->textStringConst());
    patch.text(Field::Prompt, definition->promptConst());
    patch.text(Field::Tag, definition->tagConst());
    patch.integer(Field::AttributeFlags, definition->attributeFlags(), -1);
    patchEmbedded(patch, definition->getMTextAttributeDefinitionConst());
  } else if (auto* text = KyDbText::cast(&entity)) {
    patchText(patch, *text);
    patch.text(Field::Text, text->textStringConst());
  } else if (auto* mtext = KyDbMText::cast(&entity)) {
    patchMText(patch, *mtext);
  } else {
    patchShape(patch, entity);
  }
}

}  // namespace ky::dxf
