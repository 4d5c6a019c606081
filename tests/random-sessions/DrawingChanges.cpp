/*
 * Reports what differs between two states of a drawing beyond what the edited block references
 * account for. One check works on DXF text: split cuts it into records, which are then compared by
 * handle or, where they have none, by position. The other check compares dumps of block references
 * together with their attributes. Both return readable messages, and an empty list when nothing
 * unexpected was found.
 */
#include "tests/random-sessions/DrawingChanges.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "host/shell/ScriptText.h"

namespace ky::test {
namespace {

// Owner pointers come from the file and could form a circle. This limit makes the walk in
// ownedByEdited end.
constexpr int kDeepestOwnerChain = 64;

struct Record {
  std::string type;
  std::uint64_t handle = 0;  // 0: the record has none
  std::uint64_t owner = 0;
  // Holds the record's code and value pairs, including its type and handle, with leading blanks
  // taken off the codes so that their padding does not count as a change.
  std::string body;
};

struct Records {
  std::map<std::uint64_t, Record> byHandle;
  std::vector<Record> withoutHandle;  // in file order
};

// The results are views into the text, which has to outlive them. Empty lines are kept, since a
// value may be empty and split relies on codes and values alternating. A final line break adds no
// line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> result;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return result;
}

// DXF writers pad group codes on the left, so "  0" has to compare equal to "0".
std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The whole text must be a hexadecimal number: "1F" gives 31, while "1FG", an empty text or a
// number too large for 64 bits gives 0, which stands for no handle.
std::uint64_t handleValue(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The handle seed grows with every object a session adds, wherever it adds it.
bool skipsValue(std::string_view code, std::string_view value) { return code == "9" && value == "$HANDSEED"; }

// The first record with a handle keeps it. A later one with the same handle goes to the list
// without handles, where it is still compared by position instead of being lost.
void addRecord(Records& records, Record record) {
  if (record.handle != 0 && !records.byHandle.contains(record.handle)) {
    records.byHandle.emplace(record.handle, std::move(record));
  } else {
    records.withoutHandle.push_back(std::move(record));
  }
}

Records split(std::string_view text) {
  Records records;
  std::vector<std::string_view> all = lines(text);
  Record current;
  // Attributes follow their block reference; some writers point them at the block instead.
  std::uint64_t lastReference = 0;
  bool inGroup = false;  // inside a 102 {...} group, whose pointers are not the owner
  // Two lines make one pair of code and value, and an odd line at the end is left out.
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    std::string_view code = trimmed(all[i]);
    std::string_view value = all[i + 1];
    if (code == "0") {
      // Remembered when the record is complete, as its handle is not known before. If INSERT 2A is
      // followed by an ATTRIB, the attribute's owner becomes 2A whatever its own 330 said.
      if (current.type == "INSERT") lastReference = current.handle;
      bool follows = current.type == "ATTRIB" || current.type == "SEQEND";
      if (follows && lastReference != 0) current.owner = lastReference;
      // Nothing has been collected when the first 0 arrives, so no empty record is added in front.
      if (!current.type.empty() || !current.body.empty()) addRecord(records, std::move(current));
      current = Record{std::string(value), 0, 0, {}};
      inGroup = false;
    } else if ((code == "5" || code == "105") && current.handle == 0) {
      // Only the first such pair counts as the record's handle. DIMSTYLE entries carry theirs
      // under 105.
      current.handle = handleValue(value);
    } else if (code == "102") {
      inGroup = value.starts_with('{');
    } else if (code == "330" && !inGroup && current.owner == 0) {
      current.owner = handleValue(value);
    }
    current.body.append(code).append("\n").append(value).append("\n");
    // Passes over the pair that holds the seed's value, in addition to the loop's own step.
    // Otherwise that pair, whose code is 5, would be compared and could be taken for the handle of
    // the header's record.
    if (skipsValue(code, value)) i += 2;
  }
  // No further 0 closes the last record, so it is added here. An empty text therefore gives one
  // empty record.
  addRecord(records, std::move(current));
  return records;
}

std::string hex(std::uint64_t handle) {
  // 64 bits need at most 16 hexadecimal digits, so to_chars has room enough.
  char text[20];
  auto end = std::to_chars(text, text + sizeof text, handle, 16).ptr;
  std::string result(text, end);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return std::toupper(c); });
  return result;
}

// Whether an edited block reference owns the record, directly or through its owners.
bool ownedByEdited(std::uint64_t handle, const Records& before, const Records& after,
                   const std::set<std::uint64_t>& edited) {
  // The walk tests owners and not the starting handle. With 2A edited, a change in attribute 2B
  // owned by 2A is allowed, while one in the record of 2A itself is still reported unless an owner
  // further up was edited.
  for (int depth = 0; depth < kDeepestOwnerChain && handle != 0; ++depth) {
    auto found = after.byHandle.find(handle);
    // The state after the session is asked first. The earlier one serves for removed records,
    // whose owners could not be followed otherwise.
    const Records& holder = found != after.byHandle.end() ? after : before;
    auto record = holder.byHandle.find(handle);
    if (record == holder.byHandle.end()) return false;
    handle = record->second.owner;
    if (edited.contains(handle)) return true;
  }
  return false;
}

std::string named(const Record& record) { return record.type + " " + hex(record.handle); }

// Goes through the old records for removals and changes, then through the new ones for additions.
// Both maps are ordered, so the messages of each pass come in the order of the handles.
void compareHandled(const Records& before, const Records& after, const std::set<std::uint64_t>& edited,
                    std::vector<std::string>& out) {
  for (const auto& [handle, record] : before.byHandle) {
    auto found = after.byHandle.find(handle);
    bool allowed = ownedByEdited(handle, before, after, edited);
    if (found == after.byHandle.end()) {
      if (!allowed) out.push_back(named(record) + " was removed");
    } else if (found->second.body != record.body && !allowed) {
      out.push_back(named(record) + " changed: " + firstDifference(record.body, found->second.body));
    }
  }
  // An application that the edited attributes' extension data names is registered where the
  // drawing lacked it.
  for (const auto& [handle, record] : after.byHandle) {
    if (!before.byHandle.contains(handle) && record.type != "APPID" && !ownedByEdited(handle, before, after, edited))
      out.push_back(named(record) + " was added");
  }
}

// Registered applications aside (see compareHandled): an old file's APPID records have no
// handles, and one may be added among them.
std::vector<const Record*> withoutApplications(const std::vector<Record>& records) {
  // The pointers lead into the given vector, which must stay alive and unchanged while they are
  // used.
  std::vector<const Record*> kept;
  for (const Record& record : records) {
    if (record.type != "APPID") kept.push_back(&record);
  }
  return kept;
}

void compareUnhandled(const Records& before, const Records& after, std::vector<std::string>& out) {
  // Old APPID records are sought by their whole body at any position. One may thus be added or
  // moved, but a change to one is reported just like its removal.
  for (const Record& record : before.withoutHandle) {
    if (record.type != "APPID") continue;
    bool kept = std::any_of(after.withoutHandle.begin(), after.withoutHandle.end(),
                            [&](const Record& now) { return now.body == record.body; });
    if (!kept) out.push_back("the APPID record " + record.body + " changed or was removed");
  }
  std::vector<const Record*> old = withoutApplications(before.withoutHandle);
  std::vector<const Record*> now = withoutApplications(after.withoutHandle);
  // With different counts the positions no longer match, and comparing them would report every
  // record behind the gap. One message takes their place.
  if (old.size() != now.size()) {
    out.push_back("the records without a handle were " + std::to_string(old.size()) + ", now " +
                  std::to_string(now.size()));
    return;
  }
  for (std::size_t i = 0; i < old.size(); ++i) {
    // Without handles nothing tells whose attribute it is; the database's reading below does.
    bool attribute = old[i]->type == "ATTRIB" && now[i]->type == "ATTRIB";
    if (old[i]->body != now[i]->body && !attribute)
      out.push_back("record " + std::to_string(i) + " without a handle (" + old[i]->type +
                    ") changed: " + firstDifference(old[i]->body, now[i]->body));
  }
}

std::string propertiesText(const shell::EntityDump& entity) {
  std::string text = entity.type + " " + hex(entity.handle);
  for (const auto& [name, value] : entity.properties) text += " " + name + "=" + shell::toUtf8(value);
  return text;
}

// Attributes are written in their given order, one to a line, so a changed value, a missing
// attribute and a new order all make the text differ.
std::string referenceText(const shell::EntityDump& reference) {
  std::string text = propertiesText(reference);
  for (const shell::EntityDump& attribute : reference.children) text += "\n  " + propertiesText(attribute);
  return text;
}

}  // namespace

std::vector<std::string> unexpectedRecordChanges(std::string_view before, std::string_view after,
                                                 const std::set<std::uint64_t>& edited) {
  Records old = split(before);
  Records now = split(after);
  std::vector<std::string> out;
  compareHandled(old, now, edited, out);
  compareUnhandled(old, now, out);
  return out;
}

// Walks the references that existed before, matched by handle. One that exists only afterwards is
// not reported here.
std::vector<std::string> unexpectedReferenceChanges(const std::vector<shell::EntityDump>& before,
                                                    const std::vector<shell::EntityDump>& after,
                                                    const std::set<std::uint64_t>& edited) {
  std::map<std::uint64_t, const shell::EntityDump*> now;
  // The map points into the caller's vector. If a handle occurs twice, the later reference takes
  // the place of the earlier.
  for (const shell::EntityDump& reference : after) now[reference.handle] = &reference;
  std::vector<std::string> out;
  for (const shell::EntityDump& reference : before) {
    if (edited.contains(reference.handle)) continue;
    auto found = now.find(reference.handle);
    std::string old = referenceText(reference);
    if (found == now.end()) {
      out.push_back("block reference " + hex(reference.handle) + " is gone");
    } else if (std::string changed = referenceText(*found->second); changed != old) {
      out.push_back("block reference " + hex(reference.handle) + " was not edited but reads\n" + changed +
                    "\nwhere it read\n" + old);
    }
  }
  return out;
}

std::string firstDifference(std::string_view before, std::string_view after) {
  std::vector<std::string_view> old = lines(before);
  std::vector<std::string_view> now = lines(after);
  std::size_t at = 0;
  while (at < old.size() && at < now.size() && old[at] == now[at]) ++at;
  if (at == old.size() && at == now.size()) return "no difference";
  // Shows at most four lines from the first difference on, or "(the end)" when that side has no
  // more.
  auto excerpt = [at](const std::vector<std::string_view>& from) {
    std::string text;
    for (std::size_t i = at; i < from.size() && i < at + 4; ++i) text.append(" | ").append(from[i]);
    return text.empty() ? std::string(" | (the end)") : text;
  };
  return "line " + std::to_string(at + 1) + " was" + excerpt(old) + ", is" + excerpt(now);
}

}  // namespace ky::test
