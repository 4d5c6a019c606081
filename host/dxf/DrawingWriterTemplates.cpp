/*
 * Chooses the groups each record starts from before the database's values are written over them.
 * recordTags copies the kept groups of a record that was read, and otherwise picks a template by
 * class; newRecord then lays down type, handle, owner and subclass markers in the form the file's
 * version allows. typeNameOf supplies the type, which also decides whose handle a new record
 * carries. Last, linkExtensionDictionary adds the dictionary link to kept and new groups alike,
 * and needs the handle already in place.
 */
#include "host/dxf/DrawingWriter.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

struct EntityTemplate {
  std::string_view type;
  std::vector<std::string_view> subclasses;
};

// Specific classes are tested before general ones, so an object that casts to both gets the
// narrower template.
EntityTemplate entityTemplateOf(const KyDbEntity& entity) {
  if (KyDbAttribute::cast(&entity)) return {"ATTRIB", {"AcDbEntity", "AcDbText", "AcDbAttribute"}};
  if (KyDbAttributeDefinition::cast(&entity)) return {"ATTDEF", {"AcDbEntity", "AcDbText", "AcDbAttributeDefinition"}};
  if (KyDbText::cast(&entity)) return {"TEXT", {"AcDbEntity", "AcDbText"}};
  if (KyDbMText::cast(&entity)) return {"MTEXT", {"AcDbEntity", "AcDbMText"}};
  if (KyDbLine::cast(&entity)) return {"LINE", {"AcDbEntity", "AcDbLine"}};
  if (KyDbArc::cast(&entity)) return {"ARC", {"AcDbEntity", "AcDbCircle", "AcDbArc"}};
  if (KyDbCircle::cast(&entity)) return {"CIRCLE", {"AcDbEntity", "AcDbCircle"}};
  if (KyDbPolyline::cast(&entity)) return {"LWPOLYLINE", {"AcDbEntity", "AcDbPolyline"}};
  if (KyDbMInsertBlock::cast(&entity)) return {"INSERT", {"AcDbEntity", "AcDbMInsertBlock"}};
  if (KyDbBlockReference::cast(&entity)) return {"INSERT", {"AcDbEntity", "AcDbBlockReference"}};
  // The empty type goes unused for an unknown entity: typeNameOf returns the entity's own name
  // first, and recordTags takes just the subclasses from here.
  return {"", {"AcDbEntity"}};
}

}  // namespace

std::string typeNameOf(const KyDbObject& object) {
  if (auto* entity = KyDbEntity::cast(&object)) {
    if (auto* unknown = KyDbUnknownEntity::cast(entity)) return unknown->typeName();
    return std::string(entityTemplateOf(*entity).type);
  }
  if (auto* unknown = KyDbUnknownObject::cast(&object)) return unknown->typeName();
  if (KyDbDictionary::cast(&object)) return "DICTIONARY";
  if (KyDbField::cast(&object)) return "FIELD";
  if (KyDbSymbolTable::cast(&object)) return "TABLE";
  if (KyDbLayerTableRecord::cast(&object)) return "LAYER";
  if (KyDbLinetypeTableRecord::cast(&object)) return "LTYPE";
  if (KyDbTextStyleTableRecord::cast(&object)) return "STYLE";
  if (KyDbBlockTableRecord::cast(&object)) return "BLOCK_RECORD";
  // Other table records, such as those of APPID, are named after the table that owns them; the
  // name stays empty when that table cannot be opened.
  KyDbSymbolTable* table = nullptr;
  std::string name;
  if (kydbOpenObject(table, object.ownerId(), KyDb::kForRead) == Qarn::eOk) {
    name = table->tableName();
    table->close();
  }
  return name;
}

TagList DrawingWriter::newRecord(const KyDbObject& object, std::string_view type,
                                 const std::vector<std::string_view>& subclasses) {
  // A BLOCK or ENDBLK is made from a block table record, whose own type is BLOCK_RECORD. It
  // therefore gets a fresh handle and names the record as its owner, while a LAYER made from its
  // layer keeps the layer's handle and owner.
  bool ownRecord = type == typeNameOf(object);
  TagList tags{{0, std::string(type)}, {5, ownRecord ? handleOf(object.objectId()) : newHandle()}};
  // Before AC1012 a new record is just type and handle. The handle must stay second, since
  // writeTable erases it by that position when the file's other records have none.
  if (!writesSubclassMarkers()) return tags;
  tags.push_back({330, handleOf(ownRecord ? object.ownerId() : object.objectId())});
  for (std::string_view subclass : subclasses) {
    tags.push_back({100, std::string(subclass)});
    // The layer belongs to the AcDbEntity part, so it follows that marker directly; writeBlock
    // leaves this "0" as it is.
    if (subclass == "AcDbEntity") tags.push_back({8, "0"});
  }
  return tags;
}

// Objects made since the file was read get their groups from a template; what the database
// models of them is written over it like over kept groups.
TagList DrawingWriter::recordTags(const KyDbObject& object) {
  if (!object.rawTags().empty()) return tagsOf(object.rawTags());
  if (auto* entity = KyDbEntity::cast(&object)) {
    EntityTemplate shape = entityTemplateOf(*entity);
    return newRecord(object, typeNameOf(object), shape.subclasses);
  }
  if (auto* table = KyDbSymbolTable::cast(&object)) {
    TagList tags{{0, "TABLE"}, {2, table->tableName()}, {5, handleOf(object.objectId())}};
    if (writesSubclassMarkers()) {
      tags.push_back({330, "0"});
      tags.push_back({100, "AcDbSymbolTable"});
    }
    tags.push_back({70, std::to_string(table->recordIds().size())});
    return tags;
  }
  if (auto* record = KyDbSymbolTableRecord::cast(&object)) return newTableRecord(*record);
  if (KyDbDictionary::cast(&object)) {
    TagList tags = newRecord(object, "DICTIONARY", {"AcDbDictionary"});
    tags.push_back({281, "1"});
    return tags;
  }
  if (KyDbField::cast(&object)) return newRecord(object, "FIELD", {"AcDbField"});
  return newRecord(object, typeNameOf(object), {});
}

TagList DrawingWriter::newTableRecord(const KyDbSymbolTableRecord& record) {
  std::string type = typeNameOf(record);
  std::string subclass = type == "LAYER"          ? "AcDbLayerTableRecord"
                         : type == "LTYPE"        ? "AcDbLinetypeTableRecord"
                         : type == "STYLE"        ? "AcDbTextStyleTableRecord"
                         : type == "BLOCK_RECORD" ? "AcDbBlockTableRecord"
                         : type == "APPID"        ? "AcDbRegAppTableRecord"
                                                  : "AcDb" + type + "TableRecord";
  TagList tags = newRecord(record, type, {"AcDbSymbolTableRecord", subclass});
  tags.push_back({2, fileText(record.nameConst())});
  // A block's flags go out with its BLOCK, in writeBlock.
  if (type != "BLOCK_RECORD") tags.push_back({70, std::to_string(record.recordFlags())});
  if (auto* layer = KyDbLayerTableRecord::cast(&record)) {
    int color = layer->color().colorIndex();
    // The sign carries the on/off state: colour 7 becomes -7 when the layer is off.
    tags.push_back({62, std::to_string(layer->isOff() ? -color : color)});
    tags.push_back({6, layer->linetypeObjectId().isNull() ? "Continuous" : nameOf(layer->linetypeObjectId())});
  } else if (auto* linetype = KyDbLinetypeTableRecord::cast(&record)) {
    tags.push_back({3, fileText(linetype->commentsConst())});
    tags.push_back({72, "65"});
    tags.push_back({73, "0"});
    tags.push_back({40, "0.0"});
  } else if (auto* style = KyDbTextStyleTableRecord::cast(&record)) {
    tags.push_back({40, formatDouble(style->textSize())});
    tags.push_back({41, formatDouble(style->xScale())});
    // The database holds the angle in radians and the file wants degrees.
    tags.push_back({50, formatDouble(degreesOf(style->obliquingAngle()))});
    tags.push_back({71, std::to_string(style->flagBits())});
    tags.push_back({42, formatDouble(style->priorSize())});
    tags.push_back({3, fileText(style->fileNameConst())});
    tags.push_back({4, fileText(style->bigFontFileNameConst())});
  }
  return tags;
}

void DrawingWriter::linkExtensionDictionary(const KyDbObject& object, TagList& tags) {
  if (object.extensionDictionary().isNull() || !writesSubclassMarkers()) return;
  // The search starts past the type and stops at the first subclass marker, so a group 5 among the
  // subclass data is not taken for the handle. Without a handle the link goes right after the
  // type.
  std::size_t at = 1;
  while (at < tags.size() && tags[at].code != 5 && tags[at].code != 105 && tags[at].code != 100) ++at;
  at = at < tags.size() && tags[at].code != 100 ? at + 1 : 1;
  // Steps over whole 102 groups and returns if the link is there already. With type, handle,
  // "{ACAD_REACTORS", 330, "}" and owner at 0 to 5, `at` moves from 2 to 5, so the link lands
  // before the owner.
  for (std::size_t i = at; i < tags.size() && tags[i].code == 102; ++i) {
    if (trimBlanks(tags[i].value) == "{ACAD_XDICTIONARY") return;
    while (i < tags.size() && !(tags[i].code == 102 && trimBlanks(tags[i].value) == "}")) ++i;
    at = i + 1;
  }
  TagList link{{102, "{ACAD_XDICTIONARY"}, {360, handleOf(object.extensionDictionary())}, {102, "}"}};
  // A 102 group that is never closed leaves `at` one past the size, hence the clamp.
  tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(std::min(at, tags.size())), link.begin(), link.end());
}

}  // namespace ky::dxf
