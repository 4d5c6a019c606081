#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"

#include <unordered_map>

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

// A field's children are copied, evaluated and erased by walking them, so a file whose fields
// name each other in a loop is refused: the first field of the file found on such a loop.
std::optional<std::size_t> fieldOnALoop(const std::vector<std::vector<std::size_t>>& children) {
  enum class Mark { None, Walking, Done };
  std::vector<Mark> marks(children.size(), Mark::None);
  std::vector<std::pair<std::size_t, std::size_t>> path;
  for (std::size_t start = 0; start < children.size(); ++start) {
    if (marks[start] != Mark::None) continue;
    marks[start] = Mark::Walking;
    path.assign(1, {start, 0});
    while (!path.empty()) {
      auto& [field, next] = path.back();
      if (next == children[field].size()) {
        marks[field] = Mark::Done;
        path.pop_back();
        continue;
      }
      std::size_t child = children[field][next++];
      if (marks[child] == Mark::Walking) return child;
      if (marks[child] == Mark::None) {
        marks[child] = Mark::Walking;
        path.emplace_back(child, 0);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DxfError> DrawingLoader::checkFieldChildren(const std::vector<FieldRead>& fields) {
  std::unordered_map<const void*, std::size_t> indexOf;
  for (std::size_t i = 0; i < fields.size(); ++i) indexOf.emplace(fields[i].id.slot(), i);
  std::vector<std::vector<std::size_t>> children(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (KyDbObjectId child : fields[i].children) {
      if (auto found = indexOf.find(child.slot()); found != indexOf.end()) children[i].push_back(found->second);
    }
  }
  if (std::optional<std::size_t> looped = fieldOnALoop(children))
    return m_file.errorAt(fields[*looped].start, "FIELD is its own child through a loop of fields");
  return std::nullopt;
}

// A dictionary with a default entry (as the plot style names' is) holds its entries as any
// dictionary does; its own groups, the default among them, are kept and written back.
KyDbObject* DrawingLoader::newObject(Record record) {
  if (record.type() == "DICTIONARY" || record.type() == "ACDBDICTIONARYWDFLT") return new KyDbDictionary();
  if (record.type() == "FIELD") return new KyDbField();
  return new KyDbUnknownObject(std::string(record.type()));
}

std::optional<DxfError> DrawingLoader::loadObjects(const std::vector<Record>& records) {
  std::vector<FieldRead> fields;
  for (Record record : records) {
    KyDbObject* object = newObject(record);
    KyDbObjectId id;
    if (Qarn::ErrorStatus status = add(object, record, id); status != Qarn::eOk) {
      delete object;
      return errorAt(record, "cannot be added: " + toUtf8(qarnErrorStatusText(status)));
    }
    object->setOwnerId(ownerOf(record));
    if (auto* dictionary = KyDbDictionary::cast(object)) readDictionary(*dictionary, record);
    if (auto* field = KyDbField::cast(object)) {
      std::vector<KyDbObjectId> children = childrenOf(record);
      readField(*field, record.tags, children);
      fields.push_back({id, record.tags.front(), std::move(children)});
    }
    keepTags(*object, record);
    object->close();
  }
  return checkFieldChildren(fields);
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

// A field's children are the 360 groups of its own part, after its AcDbField marker, up to its
// 97 group: the part the writer writes again. Groups before the marker (reactors, an extension
// dictionary, however damaged) name no children.
std::vector<KyDbObjectId> DrawingLoader::childrenOf(Record record) {
  std::vector<KyDbObjectId> children;
  bool inFieldPart = false;
  for (const Tag& tag : record.tags) {
    if (tag.code == 100 && !inFieldPart)
      inFieldPart = trimBlanks(tag.value) == "AcDbField";
    else if (tag.code == 97 && inFieldPart)
      break;
    else if (tag.code == 360 && inFieldPart)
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
