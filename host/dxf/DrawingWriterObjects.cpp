/*
 * Prepares the group lists of dictionaries and fields, which writeObject then passes to
 * writeRecord. A dictionary's list is edited in place, and only when its entries differ from the
 * database. A field's list gets a full set of groups added at its end.
 */
#include "host/dxf/DrawingWriter.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

namespace ky::dxf {

namespace {

// Takes the word between the first backslash and the next space or backslash: "\AcVar Date" gives
// "AcVar". Without a backslash, begin + 1 wraps round to 0, which does no harm because begin is
// tested before the result is used.
std::string evaluatorOf(const KyDbField& field, const std::string& code) {
  if (field.isTextField()) return "_text";
  std::size_t begin = code.find('\\');
  std::size_t end = code.find_first_of(" \\", begin + 1);
  return begin == std::string::npos ? "_text" : code.substr(begin + 1, end - begin - 1);
}

// The children are FIELD objects of their own, so the code keeps their placeholders.
std::u16string codeWithPlaceholders(const KyDbField& field) {
  KyString code;
  std::vector<KyDbField*> children;
  if (field.getFieldCode(code, 0, &children, KyDb::kForRead) != Qarn::eOk) return field.getFieldCode(0).str();
  for (KyDbField* child : children) child->close();
  return code.str();
}

// The first group is written even for an empty text. One of 600 bytes becomes 250 under firstCode,
// then 250 and 100 under restCode.
void appendChunked(TagList& tags, int firstCode, int restCode, std::string_view text) {
  constexpr std::size_t kChunk = 250;
  tags.push_back({firstCode, std::string(text.substr(0, kChunk))});
  for (std::size_t at = kChunk; at < text.size(); at += kChunk)
    tags.push_back({restCode, std::string(text.substr(at, kChunk))});
}

}  // namespace

// A dictionary keeps its groups while its entries are those the file had; otherwise its
// entries are written anew where they stood.
void DrawingWriter::writeDictionaryEntries(const KyDbDictionary& dictionary, TagList& tags) {
  bool hardOwner = false;
  for (const Tag& tag : tags) hardOwner = hardOwner || (tag.code == 281 && parseInteger(tag.value) == 1);
  TagList entries;
  for (const KyDbDictionary::Entry& entry : dictionary.entries()) {
    if (entry.id.isNull() || entry.id.isErased()) continue;
    entries.push_back({3, fileText(entry.name)});
    entries.push_back({hardOwner ? 360 : 350, handleOf(entry.id)});
  }
  std::vector<std::size_t> kept;
  bool same = true;
  // Group 0 of the list is the record's type, so the search for name and handle pairs starts at 1.
  // The i++ below steps over the handle of a pair just found.
  for (std::size_t i = 1; i + 1 < tags.size(); ++i) {
    if (tags[i].code != 3 || (tags[i + 1].code != 350 && tags[i + 1].code != 360)) continue;
    std::size_t n = kept.size() * 2;
    // The pair's place in the file must match too: the third pair is compared with entries[4] and
    // entries[5], so reordered entries count as changed.
    same = same && n + 1 < entries.size() && entries[n].value == tags[i].value &&
           entries[n + 1].value == trimBlanks(tags[i + 1].value);
    kept.push_back(i++);
  }
  if (same && kept.size() * 2 == entries.size()) return;
  std::size_t at = kept.empty() ? RecordLayout(tags).mainEnd() : kept.front();
  // Erased from the back, so the indexes still to come stay right, and so does the insertion
  // point, which is the first pair's own index.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(*it), tags.begin() + static_cast<std::ptrdiff_t>(*it + 2));
  tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(at), entries.begin(), entries.end());
}

// The groups of a field made since the file was read: its code, children and cached value.
void DrawingWriter::writeFieldGroups(const KyDbField& field, TagList& tags) {
  std::string code = fileText(codeWithPlaceholders(field));
  tags.push_back({1, evaluatorOf(field, code)});
  appendChunked(tags, 2, 3, code);
  tags.push_back({90, std::to_string(field.childIds().size())});
  for (KyDbObjectId child : field.childIds()) tags.push_back({360, handleOf(child)});
  tags.push_back({97, "0"});
  tags.push_back({4, ""});
  tags.push_back({91, "63"});
  tags.push_back({92, "0"});
  tags.push_back({94, "59"});
  tags.push_back({95, "2"});
  tags.push_back({96, "0"});
  tags.push_back({300, ""});
  tags.push_back({93, "0"});
  std::string value = fileText(field.getValue().str());
  appendChunked(tags, 301, 302, value);
  // The length in bytes of the whole value, not of its last chunk.
  tags.push_back({98, std::to_string(value.size())});
}

}  // namespace ky::dxf
