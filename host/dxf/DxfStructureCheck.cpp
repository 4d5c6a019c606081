#include "host/dxf/DxfStructureCheck.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace ky::dxf {

namespace {

constexpr std::uint32_t kNoOwner = UINT32_MAX;

// A record with a handle, by the reader's marks of it; its handle lies beside it in the list
// sorted by handles, its owner is read again from its group. A node left empty (no record,
// handle 0, which no record has) stands for a record after a fault.
struct Node {
  const RecordMarks* record;
};
using HandleOfNode = std::pair<std::uint64_t, std::uint32_t>;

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

// Records of one object section checked on one thread: their handles in file order, up to the
// first record at fault, go to their own nodes. The records are those the reader marked;
// `leading` when the section begins with a group other than 0, which the reader marked as none.
struct Stretch {
  const DxfSection* section;
  std::span<const RecordMarks> records;
  bool leading = false;
  std::span<Node> nodes;
  std::span<HandleOfNode> handles;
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
  const Tag& startOf(const Node& node) const { return m_file.groups[node.record->start]; }
  const Tag& handleTagOf(const Node& node) const { return m_file.groups[node.record->handle()]; }
  const Tag& ownerTagOf(const Node& node) const { return m_file.groups[node.record->owner()]; }
  std::uint64_t handleOf(const Node& node) const { return parseHandle(handleTagOf(node).value).value_or(0); }
  // Owners were checked as the nodes were made; 0 for none.
  std::uint64_t ownerOf(const Node& node) const {
    if (!node.record || node.record->owner() == RecordMarks::kNone) return 0;
    return parseHandle(ownerTagOf(node).value).value_or(0);
  }
  std::string typeOf(const Node& node) const { return std::string(trimBlanks(startOf(node).value)); }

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

  // The records the reader marked in each object section are cut into stretches of about the same
  // number, and the threads check them side by side: no group is read but those marked.
  void collectHandles() {
    std::size_t inObjects = 0;
    std::vector<std::span<const RecordMarks>> sections;
    for (const DxfSection& section : m_file.sections) {
      sections.push_back(recordMarksOf(m_file, section));
      if (isObjectSection(section.name)) inObjects += sections.back().size();
    }
    const std::size_t length = std::max<std::size_t>(inObjects / m_threads, 1);
    for (std::size_t i = 0; i < m_file.sections.size(); ++i) {
      const DxfSection& section = m_file.sections[i];
      if (!isObjectSection(section.name)) continue;
      std::span<const RecordMarks> records = sections[i];
      const bool leading = !section.tags.empty() && section.tags.front().code != 0;
      if (leading) m_stretches.push_back(Stretch{&section, records.first(0), true, {}, {}, {}});
      for (std::size_t begin = 0; begin < records.size(); begin += length)
        m_stretches.push_back(
            Stretch{&section, records.subspan(begin, std::min(length, records.size() - begin)), false, {}, {}, {}});
    }
    // Each stretch's nodes are counted first, so that each thread then writes its own, in file
    // order: the nodes of a big file are untouched memory until then.
    std::vector<std::size_t> counts(m_stretches.size(), 0);
    inStretches([&](std::size_t i) {
      for (const RecordMarks& record : m_stretches[i].records)
        counts[i] += record.handle() != RecordMarks::kNone ? 1 : 0;
    });
    std::size_t count = 0;
    for (std::size_t c : counts) count += c;
    m_nodeStorage.resize(count);
    m_nodes = std::span<Node>(m_nodeStorage);
    // Records are fewer than groups, which a file of under 2^32 bytes counts in 32 bits.
    m_byHandle.resize(count);
    for (std::size_t i = 0, first = 0; i < m_stretches.size(); first += counts[i++]) {
      m_stretches[i].nodes = m_nodes.subspan(first, counts[i]);
      m_stretches[i].handles = std::span(m_byHandle).subspan(first, counts[i]);
    }
    inStretches([&](std::size_t i) { collect(m_stretches[i]); });
  }

  // Runs body(i) for each stretch, the stretches dealt out among the threads.
  void inStretches(const std::function<void(std::size_t)>& body) {
    runInParallel(m_threads, [&](std::size_t thread) {
      for (std::size_t i = thread; i < m_stretches.size(); i += m_threads) body(i);
    });
  }

  void collect(Stretch& stretch) const {
    if (stretch.leading) {
      const Tag& start = stretch.section->tags.front();
      stretch.fault =
          Fault{&start, m_file.errorAt(start, "expected an object (group 0) in section " + stretch.section->name +
                                                  ", found group " + std::to_string(start.code))};
      return;
    }
    std::size_t next = 0;
    for (const RecordMarks& record : stretch.records) {
      if (!collectRecord(stretch, record, next)) break;
    }
    const std::size_t first = static_cast<std::size_t>(stretch.nodes.data() - m_nodes.data());
    for (; next < stretch.nodes.size(); ++next) {
      stretch.nodes[next] = Node{nullptr};
      stretch.handles[next] = {0, static_cast<std::uint32_t>(first + next)};
    }
  }

  // Fills the record's node and its handle, if it has one, and moves past them.
  bool collectRecord(Stretch& stretch, const RecordMarks& record, std::size_t& next) const {
    const Tag& start = m_file.groups[record.start];
    auto fault = [&](const Tag& tag, std::string message) {
      stretch.fault = Fault{&start, m_file.errorAt(tag, std::move(message))};
      return false;
    };
    const std::string& section = stretch.section->name;
    std::string_view type = trimBlanks(start.value);
    if (isMisplaced(section, type)) return fault(start, std::string(type) + " in section " + section);
    if (record.handle() == RecordMarks::kNone) return true;
    const Tag* handleTag = &m_file.groups[record.handle()];
    const Tag* ownerTag = record.owner() == RecordMarks::kNone ? nullptr : &m_file.groups[record.owner()];
    std::optional<std::uint64_t> handle = parseHandle(handleTag->value);
    if (!handle || *handle == 0) return fault(*handleTag, "bad handle " + printableQuoted(handleTag->value));
    if (ownerTag && !parseHandle(ownerTag->value))
      return fault(*ownerTag, "bad owner handle " + printableQuoted(ownerTag->value));
    const std::size_t first = static_cast<std::size_t>(stretch.nodes.data() - m_nodes.data());
    stretch.nodes[next] = Node{&record};
    stretch.handles[next] = {*handle, static_cast<std::uint32_t>(first + next)};
    ++next;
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
    sortInParallel(m_byHandle, m_threads);
    for (std::size_t i = 1; i < m_byHandle.size(); ++i) {
      if (m_byHandle[i].first != m_byHandle[i - 1].first || m_byHandle[i].first == 0) continue;
      const Node& used = m_nodes[m_byHandle[i - 1].second];
      const Node& again = m_nodes[m_byHandle[i].second];
      if (first.record && !std::less<>()(&startOf(again), first.record)) continue;
      first =
          Fault{&startOf(again), m_file.errorAt(handleTagOf(again), "handle " + formatHandle(m_byHandle[i].first) +
                                                                        " is already used at " + where(startOf(used)))};
    }
    return first;
  }

  std::string where(const Tag& tag) const {
    return (m_file.encoding == Encoding::Binary ? "byte " : "line ") + std::to_string(m_file.positionOf(tag));
  }

  std::uint32_t nodeOf(std::uint64_t handle) const {
    auto found = std::lower_bound(m_byHandle.begin(), m_byHandle.end(), HandleOfNode(handle, 0));
    return found != m_byHandle.end() && found->first == handle ? found->second : kNoOwner;
  }

  // Each thread finds the owners of a stretch of records; the first missing one in the file is told.
  bool checkOwners() {
    m_ownerOf.assign(m_nodes.size(), kNoOwner);
    std::vector<std::size_t> missing(m_threads, m_nodes.size());
    runOverStretches(m_nodes.size(), m_threads, [&](std::size_t thread, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        std::uint64_t owner = ownerOf(m_nodes[i]);
        if (owner == 0) continue;
        m_ownerOf[i] = nodeOf(owner);
        if (m_ownerOf[i] == kNoOwner) {
          missing[thread] = i;
          return;
        }
      }
    });
    std::size_t first = *std::min_element(missing.begin(), missing.end());
    if (first == m_nodes.size()) return true;
    const Node& node = m_nodes[first];
    return fail(ownerTagOf(node), "the owner " + formatHandle(ownerOf(node)) + " of " + typeOf(node) + " " +
                                      formatHandle(handleOf(node)) + " is not in the file");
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
          return fail(ownerTagOf(m_nodes[i]),
                      "object " + formatHandle(handleOf(m_nodes[i])) + " is its own owner through a loop of owners");
      }
      for (std::uint32_t i : chain) marks[i] = kDone;
    }
    return true;
  }

  const DxfFile& m_file;
  const std::size_t m_threads;
  std::vector<Stretch> m_stretches;
  // Mapped on their own, so that a big file's lists go back to the system before the load.
  std::vector<Node, GroupListAllocator<Node>> m_nodeStorage;
  std::span<Node> m_nodes;
  std::vector<HandleOfNode, GroupListAllocator<HandleOfNode>> m_byHandle;
  std::vector<std::uint32_t, GroupListAllocator<std::uint32_t>> m_ownerOf;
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
