#include "host/dxf/DxfStructureCheck.h"

#include "host/dxf/GroupCode.h"

#include <algorithm>
#include <unordered_map>

namespace ky::dxf {

namespace {

struct Node {
  const Tag* start;
  std::uint64_t owner;
  const Tag* ownerTag;
  // Filled in once every handle is known, so that following owners needs no lookups.
  std::uint64_t handle = 0;
  Node* ownerNode = nullptr;
  enum class Mark { None, Walking, Done } mark = Mark::None;
};

class StructureCheck {
 public:
  explicit StructureCheck(const DxfFile& file) : m_file(file) {}

  std::optional<DxfError> run() {
    reserveNodes();
    for (std::size_t i = 0; i < m_file.sections.size(); ++i) {
      const DxfSection& section = m_file.sections[i];
      for (std::size_t j = 0; j < i; ++j) {
        if (m_file.sections[j].name == section.name)
          return DxfError{m_file.positionKind(), section.where, "a second section " + section.name};
      }
      if (section.name == "TABLES" && !checkPairs(section, "TABLE", "ENDTAB")) return m_error;
      if (section.name == "BLOCKS" && !checkPairs(section, "BLOCK", "ENDBLK")) return m_error;
      if (isObjectSection(section.name) && !collectHandles(section)) return m_error;
    }
    if (!checkOwners() || !checkOwnerLoops()) return m_error;
    return std::nullopt;
  }

 private:
  static bool isObjectSection(std::string_view name) {
    return name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
  }

  // Nearly every record of the object sections has a handle.
  void reserveNodes() {
    std::size_t records = 0;
    for (const DxfSection& section : m_file.sections) {
      if (!isObjectSection(section.name)) continue;
      records += static_cast<std::size_t>(
          std::count_if(section.tags.begin(), section.tags.end(), [](const Tag& tag) { return tag.code == 0; }));
    }
    m_nodes.reserve(records);
  }

  bool fail(const Tag& tag, std::string message) {
    m_error = m_file.errorAt(tag, std::move(message));
    return false;
  }

  bool checkPairs(const DxfSection& section, std::string_view open, std::string_view close) {
    const Tag* opened = nullptr;
    for (const Tag& tag : section.tags) {
      if (tag.code != 0) continue;
      std::string_view type = trimBlanks(tag.value);
      if (type == open && opened)
        return fail(
            tag, std::string(open) + " inside another " + std::string(open) + " (missing " + std::string(close) + ")");
      if (type == close && !opened) return fail(tag, std::string(close) + " without " + std::string(open));
      if (type == open || type == close) opened = type == open ? &tag : nullptr;
    }
    if (opened) return fail(*opened, std::string(open) + " without " + std::string(close));
    return true;
  }

  bool collectHandles(const DxfSection& section) {
    for (RecordSpan record : splitRecords(section.tags)) {
      const Tag& start = section.tags[record.begin];
      if (start.code != 0)
        return fail(start, "expected an object (group 0) in section " + section.name + ", found group " +
                               std::to_string(start.code));
      std::string_view type = trimBlanks(start.value);
      if (isMisplaced(section.name, type)) return fail(start, std::string(type) + " in section " + section.name);
      if (!collectHandle(section.tags, record)) return false;
    }
    return true;
  }

  // The markers of tables and blocks belong to their own sections only.
  static bool isMisplaced(std::string_view section, std::string_view type) {
    bool tableMarker = type == "TABLE" || type == "ENDTAB";
    bool blockMarker = type == "BLOCK" || type == "ENDBLK";
    return (tableMarker && section != "TABLES") || (blockMarker && section != "BLOCKS");
  }

  bool collectHandle(std::span<const Tag> tags, RecordSpan record) {
    const Tag& start = tags[record.begin];
    const int handleCode = trimBlanks(start.value) == "DIMSTYLE" ? 105 : 5;
    Node node{&start, 0, nullptr};
    const Tag* handleTag = nullptr;
    bool inGroup = false;
    for (std::size_t i = record.begin + 1; i < record.end && tags[i].code != 100; ++i) {
      const Tag& tag = tags[i];
      if (tag.code == 102)
        inGroup = tag.value.starts_with("{");
      else if (tag.code == handleCode && !handleTag)
        handleTag = &tag;
      else if (tag.code == 330 && !inGroup && !node.ownerTag)
        node.ownerTag = &tag;
    }
    if (!handleTag) return true;
    std::optional<std::uint64_t> handle = parseHandle(handleTag->value);
    if (!handle || *handle == 0) return fail(*handleTag, "bad handle " + printableQuoted(handleTag->value));
    if (node.ownerTag) {
      std::optional<std::uint64_t> owner = parseHandle(node.ownerTag->value);
      if (!owner) return fail(*node.ownerTag, "bad owner handle " + printableQuoted(node.ownerTag->value));
      node.owner = *owner;
    }
    auto [it, inserted] = m_nodes.emplace(*handle, node);
    if (!inserted)
      return fail(*handleTag, "handle " + formatHandle(*handle) + " is already used at " + where(*it->second.start));
    return true;
  }

  std::string where(const Tag& tag) const {
    return (m_file.encoding == Encoding::Binary ? "byte " : "line ") + std::to_string(m_file.positionOf(tag));
  }

  bool checkOwners() {
    for (auto& [handle, node] : m_nodes) {
      node.handle = handle;
      if (node.owner == 0) continue;
      auto owner = m_nodes.find(node.owner);
      if (owner == m_nodes.end())
        return fail(*node.ownerTag, "the owner " + formatHandle(node.owner) + " of " +
                                        std::string(trimBlanks(node.start->value)) + " " + formatHandle(handle) +
                                        " is not in the file");
      node.ownerNode = &owner->second;
    }
    return true;
  }

  // Follows each chain of owners once; a chain that comes back to an object still being
  // followed is a loop.
  bool checkOwnerLoops() {
    std::vector<Node*> chain;
    for (auto& entry : m_nodes) {
      chain.clear();
      for (Node* node = &entry.second; node && node->mark == Node::Mark::None; node = node->ownerNode) {
        node->mark = Node::Mark::Walking;
        chain.push_back(node);
        if (node->ownerNode && node->ownerNode->mark == Node::Mark::Walking)
          return fail(*node->ownerTag,
                      "object " + formatHandle(node->handle) + " is its own owner through a loop of owners");
      }
      for (Node* node : chain) node->mark = Node::Mark::Done;
    }
    return true;
  }

  const DxfFile& m_file;
  std::unordered_map<std::uint64_t, Node> m_nodes;
  DxfError m_error;
};

}  // namespace

std::optional<DxfError> checkStructure(const DxfFile& file) { return StructureCheck(file).run(); }

}  // namespace ky::dxf
