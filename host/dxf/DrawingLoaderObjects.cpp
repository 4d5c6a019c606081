#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

// A field's code is its group 2 continued by groups 3; its cached value the last group 301.
// A text field (evaluator "_text" in group 1) keeps its children at "%<\_FldIdx N>%"
// placeholders. The code is kept as the file has it and the children are the FIELD objects its
// 360 groups name; parsing the code would turn each placeholder into a child of its own.
void readField(KyDbField& field, std::span<const Tag> tags, const std::vector<KyDbObjectId>& children) {
  std::string code;
  std::string value;
  std::optional<bool> textField;
  for (const Tag& tag : tags) {
    if (tag.code == 1 && !textField)
      textField = trimBlanks(tag.value) == "_text";
    else if (tag.code == 2 || tag.code == 3)
      code += tag.value;
    else if (tag.code == 301)
      value = tag.value;
  }
  std::vector<KyDbField*> noChildrenYet;
  field.setFieldCode(textOf(code).c_str(), textField.value_or(false) ? KyDbField::kTextField : 0, &noChildrenYet);
  field.setChildIds(children);
  field.setValue(textOf(value).c_str());
}

}  // namespace

KyDbObject* DrawingLoader::newObject(Record record) {
  if (record.type() == "DICTIONARY") return new KyDbDictionary();
  if (record.type() == "FIELD") return new KyDbField();
  return new KyDbUnknownObject(std::string(record.type()));
}

std::optional<DxfError> DrawingLoader::loadObjects(const DxfSection& section) {
  for (Record record : recordsOf(section)) {
    KyDbObject* object = newObject(record);
    KyDbObjectId id;
    if (Qarn::ErrorStatus status = add(object, record, id); status != Qarn::eOk) {
      delete object;
      return errorAt(record, "cannot be added: " + toUtf8(qarnErrorStatusText(status)));
    }
    object->setOwnerId(ownerOf(record));
    if (auto* dictionary = KyDbDictionary::cast(object)) readDictionary(*dictionary, record);
    if (auto* field = KyDbField::cast(object)) readField(*field, record.tags, childrenOf(record));
    keepTags(*object, record);
    object->close();
  }
  return std::nullopt;
}

void DrawingLoader::readDictionary(KyDbDictionary& dictionary, Record record) {
  std::u16string name;
  for (const Tag& tag : record.tags) {
    if (tag.code == 3)
      name = textOf(tag.value);
    else if ((tag.code == 350 || tag.code == 360) && !name.empty()) {
      dictionary.setAt(name.c_str(), idOf(tag.value));
      name.clear();
    }
  }
}

// A field's children are its 360 groups before its 97 group; those of a 102 group (reactors, an
// extension dictionary) are not children.
std::vector<KyDbObjectId> DrawingLoader::childrenOf(Record record) {
  std::vector<KyDbObjectId> children;
  bool inGroup = false;
  for (const Tag& tag : record.tags) {
    if (tag.code == 97) break;
    if (tag.code == 102)
      inGroup = tag.value.starts_with("{");
    else if (tag.code == 360 && !inGroup)
      children.push_back(idOf(tag.value));
  }
  return children;
}

// An anonymous block that draws a dynamic block names its definition in its extension data;
// the definition itself holds the dynamic data in its extension dictionary.
void DrawingLoader::linkDynamicBlocks() {
  for (const auto& [name, blockId] : m_blocksByName) {
    KyDbBlockTableRecord* block = nullptr;
    if (kydbOpenObject(block, blockId, KyDb::kForWrite) != Qarn::eOk) continue;
    bool inLink = false;
    for (const db::RawTag& tag : block->xData()) {
      if (tag.code == 1001)
        inLink = trimBlanks(tag.value) == "AcDbBlockRepBTag";
      else if (tag.code == 1005 && inLink)
        block->setDynamicDefinitionId(idOf(tag.value));
    }
    KyDbDictionary* extension = nullptr;
    if (kydbOpenObject(extension, block->extensionDictionary(), KyDb::kForRead) == Qarn::eOk) {
      block->setIsDynamicDefinition(extension->has(u"ACAD_ENHANCEDBLOCK"));
      extension->close();
    }
    block->close();
  }
}

}  // namespace ky::dxf
