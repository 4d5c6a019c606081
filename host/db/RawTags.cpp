/*
 * Packs a list of group codes and text values into one byte buffer, shrinking frequent codes and
 * values to a byte or two. push_back encodes a group at the end, and the iterator decodes groups
 * front to back, so a group is reached only by walking past those before it. The buffer starts
 * with a header giving count, size and where the memory came from: the heap, a slab, or a block
 * several lists share. Heap buffers grow in place or by realloc, while slab and shared ones are
 * filled exactly, so appending first moves the list to a heap buffer of its own. The size
 * functions must agree byte for byte with what push_back writes and the readers skip.
 */
#include "host/db/RawTags.h"

#include "host/db/Slabs.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

namespace ky::db {

namespace {

// A value most records repeat takes this marker and its place in kCommonValues, a derived group
// its marker and spelling; any other value its length, in one byte below the markers, else
// kLongLength and four bytes, then its bytes.
constexpr unsigned char kDerivedValue = 0xFD;
// The markers take the top three byte values, so a length fits in one byte only from 0 to 252; a
// value of 253 bytes already needs kLongLength and its four-byte length.
constexpr unsigned char kCommonValue = 0xFE;
constexpr unsigned char kLongLength = 0xFF;

// The count of a shared list's users stands before its header.
constexpr std::size_t kUsersSize = sizeof(std::atomic<std::uint32_t>);

// Record types, subclass markers and the names of defaults: each record repeats a few of them, and
// a drawing holds millions of records.
constexpr std::string_view kCommonValues[] = {"LINE",
                                              "CIRCLE",
                                              "TEXT",
                                              "MTEXT",
                                              "INSERT",
                                              "ATTRIB",
                                              "ATTDEF",
                                              "SEQEND",
                                              "VERTEX",
                                              "POLYLINE",
                                              "LWPOLYLINE",
                                              "HATCH",
                                              "DIMENSION",
                                              "SPLINE",
                                              "ELLIPSE",
                                              "POINT",
                                              "SOLID",
                                              "LEADER",
                                              "VIEWPORT",
                                              "DICTIONARY",
                                              "XRECORD",
                                              "LAYOUT",
                                              "FIELD",
                                              "LAYER",
                                              "LTYPE",
                                              "STYLE",
                                              "BLOCK_RECORD",
                                              "DIMSTYLE",
                                              "VPORT",
                                              "VIEW",
                                              "APPID",
                                              "BLOCK",
                                              "ENDBLK",
                                              "TABLE",
                                              "ENDTAB",
                                              "AcDbEntity",
                                              "AcDbText",
                                              "AcDbAttribute",
                                              "AcDbAttributeDefinition",
                                              "AcDbBlockReference",
                                              "AcDbMText",
                                              "AcDbLine",
                                              "AcDbCircle",
                                              "AcDbArc",
                                              "AcDbPolyline",
                                              "AcDb2dPolyline",
                                              "AcDb3dPolyline",
                                              "AcDbVertex",
                                              "AcDb2dVertex",
                                              "AcDb3dPolylineVertex",
                                              "AcDbHatch",
                                              "AcDbDimension",
                                              "AcDbAlignedDimension",
                                              "AcDbRotatedDimension",
                                              "AcDbSpline",
                                              "AcDbEllipse",
                                              "AcDbPoint",
                                              "AcDbTrace",
                                              "AcDbFace",
                                              "AcDbViewport",
                                              "AcDbDictionary",
                                              "AcDbXrecord",
                                              "AcDbSymbolTable",
                                              "AcDbSymbolTableRecord",
                                              "AcDbLayerTableRecord",
                                              "AcDbTextStyleTableRecord",
                                              "AcDbLinetypeTableRecord",
                                              "AcDbBlockTableRecord",
                                              "AcDbBlockBegin",
                                              "AcDbBlockEnd",
                                              "AcDbField",
                                              "AcDbLeader",
                                              "Standard",
                                              "STANDARD",
                                              "ByLayer",
                                              "BYLAYER",
                                              "ByBlock",
                                              "BYBLOCK",
                                              "Continuous",
                                              "CONTINUOUS",
                                              "{ACAD_REACTORS",
                                              "{ACAD_XDICTIONARY"};
// The place is written after kCommonValue as a byte of its own, so it may take any value from 0 to
// 255 without being mistaken for a marker.
static_assert(std::size(kCommonValues) <= 256, "a common value's place takes one byte");

// Group codes take one byte: below kFirstListedCode the code itself, then the place of one of the
// other codes records use most, else kLongCode and the code in two bytes.
constexpr unsigned char kFirstListedCode = 210;
constexpr unsigned char kLongCode = 0xFF;
// Must stay in ascending order, because codeByte finds a code here by binary search. The place is
// what gets stored: 330 is at place 30 and is written as byte 240, and 1071, the last, as byte
// 254.
constexpr std::int16_t kListedCodes[] = {210, 220, 230,  270,  271,  272,  273,  274,  275, 276, 277, 278,
                                         279, 280, 281,  282,  283,  284,  285,  286,  287, 288, 289, 290,
                                         291, 292, 293,  300,  310,  320,  330,  331,  340, 350, 360, 370,
                                         380, 390, 1000, 1001, 1002, 1010, 1040, 1070, 1071};
// One entry more would give a listed code the same byte as kLongCode; one fewer would leave a byte
// for which readCode reads past the table.
static_assert(kFirstListedCode + std::size(kListedCodes) == kLongCode, "the listed codes fill the byte");

// The byte that stands for `code`, or kLongCode.
unsigned char codeByte(std::int16_t code) {
  // Code 100 is its own byte. Negative codes fail this test and the search below, and so take the
  // long form, as does an unlisted code such as 211.
  if (code >= 0 && code < kFirstListedCode) return static_cast<unsigned char>(code);
  const auto* listed = std::lower_bound(std::begin(kListedCodes), std::end(kListedCodes), code);
  if (listed == std::end(kListedCodes) || *listed != code) return kLongCode;
  return static_cast<unsigned char>(kFirstListedCode + (listed - std::begin(kListedCodes)));
}

// One byte, or three when the code has to be spelled out after kLongCode.
std::size_t packedCodeSize(std::int16_t code) { return codeByte(code) == kLongCode ? 1 + sizeof code : 1; }

// Reads the code at `at` and moves past it.
std::int16_t readCode(const char*& at) {
  // The cast matters where char is signed: bytes from 128 up would turn negative and pass for
  // small codes.
  auto marker = static_cast<unsigned char>(*at++);
  if (marker < kFirstListedCode) return marker;
  if (marker != kLongCode) return kListedCodes[marker - kFirstListedCode];
  std::int16_t code = 0;
  // Packed groups follow each other without padding, so a number can stand at any address; memcpy
  // reads it without needing alignment.
  std::memcpy(&code, at, sizeof code);
  at += sizeof code;
  return code;
}

// A value added to kCommonValues must keep within these two lengths and start with a letter or a
// brace; otherwise commonValueIndex turns it away before looking, and it is stored in full.
constexpr std::size_t kShortestCommon = 4;
constexpr std::size_t kLongestCommon = 32;
constexpr std::size_t kBuckets = 1024;

// The common values by their length and first and last bytes: nearly every other value meets an
// empty bucket, and a common one is compared with one or two values at most.
std::size_t bucketOf(std::string_view value) {
  // Needs a value that is not empty, which the length test in commonValueIndex ensures. "LINE"
  // gives 4 * 97 + 76 * 31 + 69 = 2813, which is bucket 765 of 1024.
  auto first = static_cast<unsigned char>(value.front());
  auto last = static_cast<unsigned char>(value.back());
  return (value.size() * 97 + first * 31 + last) % kBuckets;
}

// Where `value` stands among the common values, or -1. Numbers and short values, most of a
// drawing's groups, are turned away at their first byte or their length.
int commonValueIndex(std::string_view value) {
  if (value.size() < kShortestCommon || value.size() > kLongestCommon) return -1;
  char first = value.front();
  if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '{')) return -1;
  // Built once, on the first call that gets this far; the language makes that initialization safe
  // when several threads arrive together.
  static const auto buckets = [] {
    std::vector<std::vector<std::uint8_t>> lists(kBuckets);
    for (std::size_t i = 0; i < std::size(kCommonValues); ++i)
      lists[bucketOf(kCommonValues[i])].push_back(static_cast<std::uint8_t>(i));
    return lists;
  }();
  for (std::uint8_t index : buckets[bucketOf(value)]) {
    // A bucket says only that length and end characters may match, so the whole value is compared
    // before its place is used.
    if (kCommonValues[index] == value) return index;
  }
  return -1;
}

// `common` is the result of commonValueIndex for the value, or -1. The size covers code, marker or
// length, and value: code 0 with "LINE" takes 3 bytes, code 330 with "1F" takes 1 + 1 + 2 = 4, and
// code 1 with 300 characters takes 1 + 5 + 300 = 306.
std::size_t packedSizeOf(std::int16_t code, const RawTag& tag, int common) {
  if (common >= 0 || tag.derived) return packedCodeSize(code) + 2;
  return packedCodeSize(code) + (tag.value.size() < kDerivedValue ? 1 : 1 + sizeof(std::uint32_t)) + tag.value.size();
}

// The bytes of the group at `at` after its code: its length and value, a common value's place or
// a derived group's spelling.
std::size_t packedValueSize(const char* at) {
  // `at` must stand on the marker or length byte, just past the code. The result counts that byte
  // too, so an empty value still takes one byte.
  auto marker = static_cast<unsigned char>(*at);
  if (marker == kCommonValue || marker == kDerivedValue) return 2;
  if (marker != kLongLength) return 1 + marker;
  std::uint32_t length = 0;
  std::memcpy(&length, at + 1, sizeof length);
  return 1 + sizeof length + length;
}

}  // namespace

// The returned value is a view, not a copy: it points into the list's buffer, or into
// kCommonValues for a common one. A view into the buffer holds only until the list is changed or
// destroyed. A derived group comes back with an empty value, its flag set and its spelling.
RawTag RawTags::const_iterator::operator*() const {
  const char* at = m_at;
  std::int16_t code = readCode(at);
  auto marker = static_cast<unsigned char>(*at++);
  if (marker == kCommonValue) return RawTag{code, kCommonValues[static_cast<unsigned char>(*at)]};
  if (marker == kDerivedValue) return RawTag{code, {}, true, static_cast<std::uint8_t>(*at)};
  std::uint32_t length = marker;
  if (length == kLongLength) {
    std::memcpy(&length, at, sizeof length);
    at += sizeof length;
  }
  return RawTag{code, std::string_view(at, length)};
}

// readCode moves m_at past the code itself, and packedValueSize then gives the rest. Nothing here
// tests for the end, so the caller must compare with the end iterator before each step.
RawTags::const_iterator& RawTags::const_iterator::operator++() {
  readCode(m_at);
  m_at += packedValueSize(m_at);
  return *this;
}

// Walks the tags twice, first to add up their packed sizes, so that the buffer is allocated once
// and push_back does not have to grow it.
RawTags::RawTags(std::initializer_list<RawTag> tags) {
  std::size_t bytes = 0;
  for (const RawTag& tag : tags) bytes += packedSize(tag);
  reserve(bytes);
  for (const RawTag& tag : tags) push_back(tag);
}

// A copy of a shared list becomes one more user of the same block. Any other list is copied into a
// buffer just large enough for its groups, in a slab if one is granted and else on the heap, so
// spare room in the source is not carried over.
RawTags::RawTags(const RawTags& other) {
  if (other.empty()) return;
  if (other.header().shared) {
    // Relaxed order is enough to add a user: the source is itself a user, so the count cannot fall
    // to zero meanwhile.
    other.users().fetch_add(1, std::memory_order_relaxed);
    m_buffer = other.m_buffer;
    return;
  }
  const std::uint32_t size = other.header().size;
  m_buffer = static_cast<char*>(allocateInSlab(sizeof(Header) + size));
  if (m_buffer)
    header() = Header{0, 1, 0, 0};
  else
    reserve(size);
  // Both branches above leave a header with size and count at zero; they are set here, once the
  // groups are in place.
  std::memcpy(m_buffer + sizeof(Header), other.bytes(), size);
  header().size = size;
  header().count = other.header().count;
}

RawTags::~RawTags() { freeBuffer(); }

// Valid only for a shared list. In any other, the buffer is the start of its block and the bytes
// before it are not its own.
std::atomic<std::uint32_t>& RawTags::users() const {
  return *reinterpret_cast<std::atomic<std::uint32_t>*>(m_buffer - kUsersSize);
}

void RawTags::freeBuffer() noexcept {
  if (!m_buffer) return;
  if (header().shared) {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last user.
    // Acquire and release order makes the other users' accesses to the block complete before it is
    // freed.
    if (users().fetch_sub(1, std::memory_order_acq_rel) == 1) {
      users().~atomic();
      if (header().inSlab)
        freeInSlab(m_buffer - kUsersSize);
      else
        std::free(m_buffer - kUsersSize);
    }
  } else if (header().inSlab) {
    // Memory goes back to where it came from: a slab block must not reach free, nor a heap block
    // freeInSlab.
    freeInSlab(m_buffer);
  } else {
    std::free(m_buffer);
  }
  m_buffer = nullptr;
}

// Gives a list whose later copies share one block. An already shared list just gains a user;
// otherwise the groups are copied to a new block and this list keeps its own buffer, so sharing
// pays off when the result is the one copied on.
RawTags RawTags::shared() const {
  RawTags copy;
  if (empty()) return copy;
  if (header().shared) return *this;
  const std::uint32_t size = header().size;
  auto* block = static_cast<char*>(allocateInSlab(kUsersSize + sizeof(Header) + size));
  const std::uint32_t inSlab = block ? 1 : 0;
  if (!block) block = static_cast<char*>(std::malloc(kUsersSize + sizeof(Header) + size));
  if (!block) throw std::bad_alloc();
  // The block holds the user count, then the header, then the groups. m_buffer points at the
  // header as in an unshared list, so reading needs no special case; only freeing has to step back
  // over the count.
  new (block) std::atomic<std::uint32_t>(1);
  copy.m_buffer = block + kUsersSize;
  copy.header() = Header{header().count, inSlab, 1, size};
  std::memcpy(copy.m_buffer + sizeof(Header), bytes(), size);
  return copy;
}

// Comparing bytes is enough because push_back has a single form for a given group. A derived group
// therefore differs from one that holds the same text as its value.
bool RawTags::operator==(const RawTags& other) const { return size() == other.size() && packed() == other.packed(); }

// Taken over the same bytes operator== compares, so equal lists have equal hashes.
std::size_t RawTags::hash() const { return std::hash<std::string_view>()(packed()); }

std::size_t RawTags::packedSize(const RawTag& tag) {
  return packedSizeOf(static_cast<std::int16_t>(tag.code), tag, tag.derived ? -1 : commonValueIndex(tag.value));
}

// A list's own buffer is kept, and on the heap its room is used again. A shared block is given up
// instead, since resetting its header would empty the list for its other users.
void RawTags::clear() {
  if (!m_buffer) return;
  if (header().shared) {
    freeBuffer();
    return;
  }
  header().count = 0;
  header().size = 0;
}

// `bytes` is the total wanted for packed groups, old ones included, without the header. When they
// already fit, nothing happens, and a shared list stays shared.
void RawTags::reserve(std::size_t bytes) {
  std::size_t size = m_buffer ? header().size : 0;
  std::size_t count = m_buffer ? header().count : 0;
  if (bytes <= capacity() || bytes == 0) return;
  // Groups of one object never reach 4 GiB; the header's fields say so.
  if (bytes > UINT32_MAX - sizeof(Header)) throw std::bad_alloc();
  char* grown = nullptr;
  // realloc accepts only the start of a heap block. Slab and shared buffers are therefore copied
  // to a new one, and freeBuffer comes after the copy because it may release the bytes being read.
  if (m_buffer && (header().inSlab || header().shared)) {
    grown = static_cast<char*>(std::malloc(sizeof(Header) + bytes));
    if (!grown) throw std::bad_alloc();
    std::memcpy(grown + sizeof(Header), m_buffer + sizeof(Header), size);
    freeBuffer();
  } else {
    // With no buffer yet, realloc acts as malloc. If it fails, the old block is untouched and
    // m_buffer still points to it, so the list is unchanged when the exception leaves.
    grown = static_cast<char*>(std::realloc(m_buffer, sizeof(Header) + bytes));
    if (!grown) throw std::bad_alloc();
  }
  m_buffer = grown;
  header() = Header{static_cast<std::uint32_t>(count), 0, 0, static_cast<std::uint32_t>(size)};
}

// The heap knows what its buffer holds, and a slab's or a shared list has no room to spare: a
// list kept with an object spends no bytes on its capacity.
std::size_t RawTags::capacity() const {
  if (!m_buffer) return 0;
  // malloc_usable_size may be asked only about a heap block's start. For the other two, reporting
  // the size as the capacity is what makes the next push_back leave them, since a group takes at
  // least two bytes.
  return header().inSlab || header().shared ? header().size : ::malloc_usable_size(m_buffer) - sizeof(Header);
}

void RawTags::push_back(const RawTag& tag) {
  std::size_t size = m_buffer ? header().size : 0;
  std::size_t capacity = this->capacity();
  const int common = tag.derived ? -1 : commonValueIndex(tag.value);
  auto code = static_cast<std::int16_t>(tag.code);
  std::size_t needed = packedSizeOf(code, tag, common);
  // Doubling keeps repeated appends from reallocating each time: with 38 of 40 bytes used, a group
  // of 4 asks for 80, not 42. An empty list without room asks for just what its first group needs.
  if (size + needed > capacity) reserve(std::max(size + needed, capacity * 2));
  // Worked out after reserve, which may have moved the buffer.
  char* at = m_buffer + sizeof(Header) + size;
  const unsigned char codeMarker = codeByte(code);
  *at++ = static_cast<char>(codeMarker);
  if (codeMarker == kLongCode) {
    std::memcpy(at, &code, sizeof code);
    at += sizeof code;
  }
  if (tag.derived) {
    *at++ = static_cast<char>(kDerivedValue);
    *at = static_cast<char>(tag.spelling);
  } else if (common >= 0) {
    *at++ = static_cast<char>(kCommonValue);
    *at = static_cast<char>(common);
  } else if (tag.value.size() < kDerivedValue) {
    *at++ = static_cast<char>(tag.value.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!tag.value.empty()) std::memcpy(at, tag.value.data(), tag.value.size());
  } else {
    auto length = static_cast<std::uint32_t>(tag.value.size());
    *at++ = static_cast<char>(kLongLength);
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, tag.value.data(), tag.value.size());
  }
  // Must grow by exactly the bytes written above, since the next group starts where this size
  // ends.
  header().size = static_cast<std::uint32_t>(size + needed);
  ++header().count;
}

// Builds a new list and leaves this one alone, so it also works on a shared list without affecting
// its other users. Positions count from 0, and an index past the last group gives a plain copy.
// The replaced group keeps its code but is no longer derived.
RawTags RawTags::withValueAt(std::size_t index, std::string_view value) const {
  RawTags changed;
  // The new value's bytes and its longest length beside the groups' bytes.
  changed.reserve((m_buffer ? header().size : 0) + 1 + sizeof(std::uint32_t) + value.size());
  std::size_t i = 0;
  for (RawTag tag : *this) changed.push_back(i++ == index ? RawTag{tag.code, value} : tag);
  return changed;
}

}  // namespace ky::db
