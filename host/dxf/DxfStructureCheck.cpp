#include "host/dxf/DxfStructureCheck.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"

#include <algorithm>
#include <functional>

namespace ky::dxf {

namespace {

constexpr std::uint32_t kNoOwner = UINT32_MAX;

// A record with a handle: where it starts, and its owner as the file names it (0 for none).
struct Node {
  const Tag* start;
  const Tag* handleTag;
  const Tag* ownerTag;
  std::uint64_t handle;
  std::uint64_t owner;
};

// A fault, by the start of its record: when several are found apart, the first in the file is the
// one a reading from the top would have met. Every section views the file's one list of groups,
// so records compare by their place in it.
struct Fault {
  const Tag* record = nullptr;
  DxfError error;

  void keepFirst(Fault other) {
    if (other.record && (!record || std::less<>()(other.record, record))) *this = std::move(other);
  }
  bool within(std::span<const Tag> tags) const {
    return record && !std::less<>()(record, tags.data()) && std::less<>()(record, tags.data() + tags.size());
  }
};

// Records of one object section read on one thread: their handles in file order, up to the
// first record at fault.
struct Stretch {
  const DxfSection* section;
  std::span<const Tag> tags;
  std::vector<Node> nodes;
  Fault fault;
};

bool isObjectSection(std::string_view name) {
  return name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS";
}

std::size_t groupsOfObjects(const DxfFile& file) {
  std::size_t groups = 0;
  for (const DxfSection& section : file.sections) {
    if (isObjectSection(section.name)) groups += section.tags.size();
  }
  return groups;
}

class StructureCheck {
 public:
  StructureCheck(const DxfFile& file, std::size_t threads)
      : m_file(file), m_threads(std::max<std::size_t>(threads, 1)) {}

  std::optional<DxfError> run() {
    collectHandles();
    Fault fault = firstFaultOfRecords();
    for (std::size_t i = 0; i < m_file.sections.size(); ++i) {
      const DxfSection& section = m_file.sections[i];
      for (std::size_t j = 0; j < i; ++j) {
        if (m_file.sections[j].name == section.name)
          return DxfError{m_file.positionKind(), section.where, "a second section " + section.name};
      }
      if (section.name == "TABLES" && !checkPairs(section, "TABLE", "ENDTAB")) return m_error;
      if (section.name == "BLOCKS" && !checkPairs(section, "BLOCK", "ENDBLK")) return m_error;
      if (isObjectSection(section.name) && fault.within(section.tags)) return fault.error;
    }
    if (!checkOwners() || !checkOwnerLoops()) return m_error;
    return std::nullopt;
  }

 private:
  static std::string typeOf(const Node& node) { return std::string(trimBlanks(node.start->value)); }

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

  // Each object section is cut into stretches of about the same number of groups, each beginning
  // with a record, and the threads read them side by side.
  void collectHandles() {
    const std::size_t length = std::max<std::size_t>(groupsOfObjects(m_file) / m_threads, 1);
    for (const DxfSection& section : m_file.sections) {
      if (!isObjectSection(section.name)) continue;
      std::span<const Tag> tags = section.tags;
      for (std::size_t begin = 0; begin < tags.size();) {
        std::size_t end = std::min(begin + length, tags.size());
        while (end < tags.size() && tags[end].code != 0) ++end;
        m_stretches.push_back(Stretch{&section, tags.subspan(begin, end - begin), {}, {}});
        begin = end;
      }
    }
    runInParallel(m_threads, [&](std::size_t thread) {
      for (std::size_t i = thread; i < m_stretches.size(); i += m_threads) collect(m_stretches[i]);
    });
    std::size_t count = 0;
    for (const Stretch& stretch : m_stretches) count += stretch.nodes.size();
    m_nodes.reserve(count);
    for (Stretch& stretch : m_stretches) {
      m_nodes.insert(m_nodes.end(), stretch.nodes.begin(), stretch.nodes.end());
      std::vector<Node>().swap(stretch.nodes);
    }
  }

  void collect(Stretch& stretch) const {
    std::span<const Tag> tags = stretch.tags;
    for (std::size_t begin = 0; begin < tags.size();) {
      std::size_t end = begin + 1;
      while (end < tags.size() && tags[end].code != 0) ++end;
      if (!collectRecord(stretch, tags.subspan(begin, end - begin))) return;
      begin = end;
    }
  }

  bool collectRecord(Stretch& stretch, std::span<const Tag> record) const {
    const Tag& start = record.front();
    auto fault = [&](const Tag& tag, std::string message) {
      stretch.fault = Fault{&start, m_file.errorAt(tag, std::move(message))};
      return false;
    };
    const std::string& section = stretch.section->name;
    if (start.code != 0)
      return fault(
          start, "expected an object (group 0) in section " + section + ", found group " + std::to_string(start.code));
    std::string_view type = trimBlanks(start.value);
    if (isMisplaced(section, type)) return fault(start, std::string(type) + " in section " + section);
    const int handleCode = type == "DIMSTYLE" ? 105 : 5;
    const Tag* handleTag = nullptr;
    const Tag* ownerTag = nullptr;
    bool inGroup = false;
    for (std::size_t i = 1; i < record.size() && record[i].code != 100; ++i) {
      const Tag& tag = record[i];
      if (tag.code == 102)
        inGroup = tag.value.starts_with("{");
      else if (tag.code == handleCode && !handleTag)
        handleTag = &tag;
      else if (tag.code == 330 && !inGroup && !ownerTag)
        ownerTag = &tag;
    }
    if (!handleTag) return true;
    std::optional<std::uint64_t> handle = parseHandle(handleTag->value);
    if (!handle || *handle == 0) return fault(*handleTag, "bad handle " + printableQuoted(handleTag->value));
    std::uint64_t owner = 0;
    if (ownerTag) {
      std::optional<std::uint64_t> parsed = parseHandle(ownerTag->value);
      if (!parsed) return fault(*ownerTag, "bad owner handle " + printableQuoted(ownerTag->value));
      owner = *parsed;
    }
    stretch.nodes.push_back(Node{&start, handleTag, ownerTag, *handle, owner});
    return true;
  }

  // The markers of tables and blocks belong to their own sections only.
  static bool isMisplaced(std::string_view section, std::string_view type) {
    bool tableMarker = type == "TABLE" || type == "ENDTAB";
    bool blockMarker = type == "BLOCK" || type == "ENDBLK";
    return (tableMarker && section != "TABLES") || (blockMarker && section != "BLOCKS");
  }

  // The first record at fault or whose handle an earlier record already uses. The handles are
  // sorted with their places, so the records that use one handle follow each other, earliest first.
  Fault firstFaultOfRecords() {
    Fault first;
    for (Stretch& stretch : m_stretches) first.keepFirst(std::move(stretch.fault));
    // Records are fewer than groups, which a file of under 2^32 bytes counts in 32 bits.
    m_byHandle.resize(m_nodes.size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i) m_byHandle[i] = {m_nodes[i].handle, static_cast<std::uint32_t>(i)};
    sortInParallel(m_byHandle, m_threads);
    for (std::size_t i = 1; i < m_byHandle.size(); ++i) {
      if (m_byHandle[i].first != m_byHandle[i - 1].first) continue;
      const Node& used = m_nodes[m_byHandle[i - 1].second];
      const Node& again = m_nodes[m_byHandle[i].second];
      if (first.record && !std::less<>()(again.start, first.record)) continue;
      first = Fault{again.start, m_file.errorAt(*again.handleTag, "handle " + formatHandle(again.handle) +
                                                                      " is already used at " + where(*used.start))};
    }
    return first;
  }

  std::string where(const Tag& tag) const {
    return (m_file.encoding == Encoding::Binary ? "byte " : "line ") + std::to_string(m_file.positionOf(tag));
  }

  std::uint32_t nodeOf(std::uint64_t handle) const {
    auto found =
        std::lower_bound(m_byHandle.begin(), m_byHandle.end(), std::pair<std::uint64_t, std::uint32_t>(handle, 0));
    return found != m_byHandle.end() && found->first == handle ? found->second : kNoOwner;
  }

  // Each thread finds the owners of a stretch of records; the first missing one in the file is told.
  bool checkOwners() {
    m_ownerOf.assign(m_nodes.size(), kNoOwner);
    std::vector<std::size_t> missing(m_threads, m_nodes.size());
    runOverStretches(m_nodes.size(), m_threads, [&](std::size_t thread, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        if (m_nodes[i].owner == 0) continue;
        m_ownerOf[i] = nodeOf(m_nodes[i].owner);
        if (m_ownerOf[i] == kNoOwner) {
          missing[thread] = i;
          return;
        }
      }
    });
    std::size_t first = *std::min_element(missing.begin(), missing.end());
    if (first == m_nodes.size()) return true;
    const Node& node = m_nodes[first];
    return fail(*node.ownerTag, "the owner " + formatHandle(node.owner) + " of " + typeOf(node) + " " +
                                    formatHandle(node.handle) + " is not in the file");
  }

  // Follows each chain of owners once; a chain that comes back to an object still being
  // followed is a loop.
  bool checkOwnerLoops() {
    enum Mark : std::uint8_t { kNone, kWalking, kDone };
    std::vector<Mark> marks(m_nodes.size(), kNone);
    std::vector<std::uint32_t> chain;
    for (std::size_t first = 0; first < m_nodes.size(); ++first) {
      chain.clear();
      for (std::uint32_t i = static_cast<std::uint32_t>(first); i != kNoOwner && marks[i] == kNone; i = m_ownerOf[i]) {
        marks[i] = kWalking;
        chain.push_back(i);
        std::uint32_t owner = m_ownerOf[i];
        if (owner != kNoOwner && marks[owner] == kWalking)
          return fail(*m_nodes[i].ownerTag,
                      "object " + formatHandle(m_nodes[i].handle) + " is its own owner through a loop of owners");
      }
      for (std::uint32_t i : chain) marks[i] = kDone;
    }
    return true;
  }

  const DxfFile& m_file;
  const std::size_t m_threads;
  std::vector<Stretch> m_stretches;
  std::vector<Node> m_nodes;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> m_byHandle;
  std::vector<std::uint32_t> m_ownerOf;
  DxfError m_error;
};

}  // namespace

std::optional<DxfError> checkStructure(const DxfFile& file, std::size_t threads) {
  return StructureCheck(file, threads).run();
}

std::optional<DxfError> checkStructure(const DxfFile& file) {
  return checkStructure(file, threadsFor(groupsOfObjects(file), kParallelGroups, kGroupsPerThread));
}

}  // namespace ky::dxf
