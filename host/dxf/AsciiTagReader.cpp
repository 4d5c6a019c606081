#include "host/dxf/CaretEscapes.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/GroupRelease.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/TagReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace ky::dxf {

namespace {

// Hands out the lines of the data one by one, without their line ending (LF or CRLF, mixed).
class LineCursor {
 public:
  LineCursor(std::string_view data, std::uint64_t firstLine) : m_data(data), m_line(firstLine - 1) {}

  bool atEnd() const { return m_offset >= m_data.size(); }
  std::uint64_t nextLineNumber() const { return m_line + 1; }
  bool sawCrLf() const { return m_sawCrLf; }

  std::string_view next() {
    const char* begin = m_data.data() + m_offset;
    std::size_t rest = m_data.size() - m_offset;
    const void* newline = std::memchr(begin, '\n', rest);
    std::size_t length = newline ? static_cast<const char*>(newline) - begin : rest;
    m_offset += newline ? length + 1 : length;
    ++m_line;
    if (length > 0 && begin[length - 1] == '\r') {
      --length;
      m_sawCrLf = m_sawCrLf || newline != nullptr;
    }
    return {begin, length};
  }

 private:
  std::string_view m_data;
  std::size_t m_offset = 0;
  std::uint64_t m_line = 0;
  bool m_sawCrLf = false;
};

std::string quoted(std::string_view text) { return printableQuoted(text); }

// A group code is nearly always a few digits after the blanks that right-align it; anything
// else (a sign, trailing blanks, a damaged line) takes the general parse.
std::optional<int> parseGroupCode(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  int code = 0;
  std::size_t digits = 0;
  for (; at < line.size() && digits < 5 && line[at] >= '0' && line[at] <= '9'; ++at, ++digits)
    code = code * 10 + (line[at] - '0');
  if (digits > 0 && at == line.size()) return isValidGroupCode(code) ? std::optional<int>(code) : std::nullopt;
  std::optional<std::int64_t> parsed = parseInteger(trimBlanks(line));
  if (!parsed || *parsed != static_cast<int>(*parsed) || !isValidGroupCode(static_cast<int>(*parsed)))
    return std::nullopt;
  return static_cast<int>(*parsed);
}

bool isEndOfFile(int code, std::string_view value) {
  return code == 0 && (value == "EOF" || trimBlanks(value) == "EOF");
}

// What reading one stretch of lines gave: its groups went to the sink.
struct Stretch {
  std::size_t groups = 0;
  bool complete = false;  // it met 0/EOF
  bool sawCrLf = false;
  // Whether it read every line up to the end of its data; false after an error, 0/EOF or a
  // blank last line.
  bool readToEnd = false;
  std::optional<DxfError> error;
  HandleSurvey handles;
};

// Reads group codes and values from a stretch that begins with a group code; `firstLine` is the
// number of its first line in the file. Each group goes to sink(Tag&&).
template <class Sink>
Stretch readStretch(std::string_view data, std::uint64_t firstLine, Sink sink) {
  Stretch stretch;
  LineCursor lines(data, firstLine);
  while (!lines.atEnd()) {
    std::uint64_t codeLine = lines.nextLineNumber();
    std::string_view codeLineText = lines.next();
    std::optional<int> code = parseGroupCode(codeLineText);
    if (!code) {
      std::string_view codeText = trimBlanks(codeLineText);
      if (codeText.empty() && lines.atEnd()) break;
      stretch.error = DxfError::atLine(codeLine, "bad group code " + quoted(codeText));
      break;
    }
    if (lines.atEnd()) {
      stretch.error =
          DxfError::atLine(codeLine, "the file ends after group code " + std::string(trimBlanks(codeLineText)) +
                                         " without its value (truncated file)");
      break;
    }
    std::uint64_t valueLine = lines.nextLineNumber();
    std::string_view value = lines.next();
    int groupCode = *code;
    if (isEndOfFile(groupCode, value)) {
      stretch.complete = true;
      break;
    }
    ValueType type = valueTypeOf(groupCode);
    if (value.size() > TagValue::kLongest) {
      stretch.error =
          DxfError::atLine(valueLine, "a value of more than 4 GiB for group code " + std::to_string(groupCode));
      break;
    }
    if (!isValidValue(type, value)) {
      stretch.error =
          DxfError::atLine(valueLine, "bad value " + quoted(value) + " for group code " + std::to_string(groupCode));
      break;
    }
    stretch.handles.note(stretch.groups, groupCode, type, value);
    Tag tag{groupCode, value};
    // A handle is text too: a damaged one may hold a control character.
    if ((type == ValueType::String || type == ValueType::Handle) && hasRawControls(value)) {
      std::string escaped(value);
      escapeRawControls(escaped);
      tag.value = escaped;
    }
    sink(std::move(tag));
    ++stretch.groups;
    stretch.readToEnd = lines.atEnd();
  }
  stretch.sawCrLf = lines.sawCrLf();
  return stretch;
}

std::string_view withoutByteOrderMark(std::string_view data) {
  return data.starts_with("\xEF\xBB\xBF") ? data.substr(3) : data;
}

std::size_t countLines(std::string_view data) {
  return static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')) +
         (data.empty() || data.back() == '\n' ? 0 : 1);
}

// Where a stretch may begin near `offset`: at a line "0" followed by a line that is not a number,
// which in a well-formed file can only be a group code 0 and its record type. A guess that is
// wrong only costs reading the file again in one piece, since every stretch must read whole.
std::optional<std::size_t> stretchStartNear(std::string_view data, std::size_t offset) {
  constexpr int kLinesToTry = 4096;
  std::size_t at = data.find('\n', offset);
  for (int tried = 0; at != std::string_view::npos && tried < kLinesToTry; ++tried) {
    std::size_t begin = at + 1;
    std::size_t end = data.find('\n', begin);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = data.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimBlanks(line) == "0") {
      std::size_t nextEnd = data.find('\n', end + 1);
      std::string_view next = data.substr(end + 1, nextEnd == std::string_view::npos ? nextEnd : nextEnd - end - 1);
      if (!next.empty() && next.back() == '\r') next.remove_suffix(1);
      if (!trimBlanks(next).empty() && !parseInteger(next)) return begin;
    }
    at = end;
  }
  return std::nullopt;
}

std::vector<std::string_view> splitIntoStretches(std::string_view data, std::size_t count) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < count; ++i) {
    std::optional<std::size_t> start = stretchStartNear(data, data.size() / count * i);
    if (start && *start > starts.back()) starts.push_back(*start);
  }
  starts.push_back(data.size());
  std::vector<std::string_view> stretches;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i)
    stretches.push_back(data.substr(starts[i], starts[i + 1] - starts[i]));
  return stretches;
}

TagSource sourceOf(TagList tags, bool complete, bool sawCrLf) {
  TagSource source;
  source.tags = std::move(tags);
  source.complete = complete;
  source.encoding = Encoding::Ascii;
  source.lineEnding = sawCrLf ? LineEnding::CrLf : LineEnding::Lf;
  return source;
}

// The groups `read` holds, with the rest of a file read after them in one piece: `rest` begins at
// line `firstLine`, and `sawCrLf` tells whether the groups before it had a CRLF.
DxfResult<TagSource> readOnInOnePiece(TagList read, HandleSurvey handles, bool sawCrLf, std::string_view rest,
                                      std::uint64_t firstLine) {
  const std::size_t offset = read.size();
  read.reserve(offset + countLines(rest) / 2 + 1);
  Stretch stretch = readStretch(rest, firstLine, [&](Tag&& tag) { read.push_back(std::move(tag)); });
  if (stretch.error) return *stretch.error;
  handles.add(stretch.handles, offset);
  TagSource source = sourceOf(std::move(read), stretch.complete, sawCrLf || stretch.sawCrLf);
  source.handles = std::move(handles);
  return source;
}

DxfResult<TagSource> readInOnePiece(std::string_view data) { return readOnInOnePiece({}, {}, false, data, 1); }

// Files of this size and more are read by several threads when the machine has them, in pieces
// of about this many bytes.
constexpr std::size_t kParallelSize = std::size_t{8} << 20;
constexpr std::size_t kBytesPerThread = std::size_t{4} << 20;
constexpr std::size_t kBytesPerPiece = std::size_t{4} << 20;

// The pieces of a file being read side by side, each into its own slots of one list of groups.
class PiecewiseRead {
 public:
  explicit PiecewiseRead(std::vector<std::string_view> pieces)
      : m_pieces(std::move(pieces)), m_stretches(m_pieces.size()) {
    std::vector<std::size_t> lines(m_pieces.size());
    runInParallel(m_pieces.size(), [&](std::size_t i) { lines[i] = countLines(m_pieces[i]); });
    m_firstSlot.assign(m_pieces.size() + 1, 0);
    m_firstLine.assign(m_pieces.size(), 1);
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
      m_firstSlot[i + 1] = m_firstSlot[i] + (lines[i] + 1) / 2;
      if (i > 0) m_firstLine[i] = m_firstLine[i - 1] + lines[i - 1];
    }
    ZeroedGroupLists untouched;
    m_tags = TagList(m_firstSlot.back());
    // A record takes a group at least. Room mapped but not written takes no memory, and the list
    // never grows by a copy of itself, which for a big file held it twice at once.
    m_handles.records.reserve(m_firstSlot.back());
  }

  std::size_t size() const { return m_pieces.size(); }
  std::string_view piece(std::size_t i) const { return m_pieces[i]; }

  void read(std::size_t i) {
    Tag* slot = m_tags.data() + m_firstSlot[i];
    m_stretches[i] = readStretch(m_pieces[i], m_firstLine[i], [&](Tag&& tag) { *slot++ = std::move(tag); });
  }

  // Whether piece i joins up with the next, read as a one-piece read would have read it; its
  // survey and form then join those before it. Every piece before it must have joined.
  bool joins(std::size_t i) {
    Stretch& stretch = m_stretches[i];
    if (stretch.error) return false;
    bool last = i + 1 == m_pieces.size();
    if (!stretch.complete && !last && (!stretch.readToEnd || stretch.groups != m_firstSlot[i + 1] - m_firstSlot[i]))
      return false;
    m_sawCrLf = m_sawCrLf || stretch.sawCrLf;
    m_handles.add(stretch.handles, m_firstSlot[i]);
    RecordMarksList().swap(stretch.handles.records);
    return true;
  }
  bool ends(std::size_t i) const { return m_stretches[i].complete || i + 1 == m_pieces.size(); }

  // The groups of the pieces before `end` that joined, with the one that ended the file.
  TagSource finish(std::size_t end) {
    m_tags.resize(m_firstSlot[end - 1] + m_stretches[end - 1].groups);
    TagSource source = sourceOf(std::move(m_tags), m_stretches[end - 1].complete, m_sawCrLf);
    source.piecesRead = end;
    source.handles = std::move(m_handles);
    return source;
  }

  // The pieces before `from` joined up: the rest of the data is read on from the first of the
  // others, in one piece, as a one-piece read of the whole would have gone on.
  DxfResult<TagSource> readOnFrom(std::size_t from, std::string_view data) {
    m_tags.resize(m_firstSlot[from]);
    std::string_view rest = data.substr(static_cast<std::size_t>(m_pieces[from].data() - data.data()));
    DxfResult<TagSource> source =
        readOnInOnePiece(std::move(m_tags), std::move(m_handles), m_sawCrLf, rest, m_firstLine[from]);
    if (source) source.value().piecesRead = from + 1;
    return source;
  }

 private:
  std::vector<std::string_view> m_pieces;
  std::vector<Stretch> m_stretches;
  std::vector<std::size_t> m_firstSlot;
  std::vector<std::uint64_t> m_firstLine;
  TagList m_tags;
  HandleSurvey m_handles;
  bool m_sawCrLf = false;
};

}  // namespace

// The pieces are read on threads in file order, and each is joined to those before it as soon as
// they are all read: every one before the end (or the piece holding 0/EOF) must have read all its
// lines as whole groups. Where one did not, errors included, the data is read on from that piece
// in one piece, so that the outcome is always what a one-piece read gives; so the bytes of a piece
// that joined are read no more, and may be given back.
DxfResult<TagSource> readAsciiTagsInParallel(std::string_view data, std::size_t threads, AfterReading after) {
  data = withoutByteOrderMark(data);
  if (threads < 2) return readInOnePiece(data);
  std::vector<std::string_view> pieces = splitIntoStretches(data, std::max(threads, data.size() / kBytesPerPiece));
  if (pieces.size() < 2) return readInOnePiece(data);
  PiecewiseRead read(std::move(pieces));
  constexpr std::size_t kNone = SIZE_MAX;
  std::size_t joined = 0;
  std::size_t ended = kNone;
  std::atomic<bool> settled = false;
  runInOrder(
      read.size(), threads, 2 * threads,
      [&](std::size_t i) {
        if (!settled) read.read(i);
      },
      [&](std::size_t i) {
        if (settled) return;
        if (!read.joins(i)) {
          settled = true;
          return;
        }
        joined = i + 1;
        if (read.ends(i)) {
          ended = i + 1;
          settled = true;
        } else if (after == AfterReading::GiveBack) {
          releasePages(read.piece(i).data(), read.piece(i).data() + read.piece(i).size());
        }
      });
  if (ended != kNone) return read.finish(ended);
  return read.readOnFrom(joined, data);
}

DxfResult<TagSource> readAsciiTags(std::string_view data, AfterReading after) {
  return readAsciiTagsInParallel(data, threadsFor(data.size(), kParallelSize, kBytesPerThread), after);
}

DxfResult<TagSource> readTags(std::string_view data, AfterReading after) {
  return isBinaryDxf(data) ? readBinaryTags(data) : readAsciiTags(data, after);
}

}  // namespace ky::dxf
