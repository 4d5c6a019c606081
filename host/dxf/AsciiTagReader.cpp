#include "host/dxf/CaretEscapes.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/TagReader.h"

#include <algorithm>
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

DxfResult<TagSource> readInOnePiece(std::string_view data) {
  TagList tags;
  tags.reserve(countLines(data) / 2 + 1);
  Stretch stretch = readStretch(data, 1, [&](Tag&& tag) { tags.push_back(std::move(tag)); });
  if (stretch.error) return *stretch.error;
  TagSource source = sourceOf(std::move(tags), stretch.complete, stretch.sawCrLf);
  source.handles = std::move(stretch.handles);
  return source;
}

// Files of this size and more are read by several threads when the machine has them.
constexpr std::size_t kParallelSize = std::size_t{8} << 20;
constexpr std::size_t kBytesPerThread = std::size_t{4} << 20;

}  // namespace

// Each stretch is read into its own slots of the list; the stretches must then join up: every
// one before the end (or the stretch holding 0/EOF) read all its lines as whole groups. Anything
// else, errors included, is read again in one piece, so that the outcome is always the same.
DxfResult<TagSource> readAsciiTagsInParallel(std::string_view data, std::size_t threads) {
  data = withoutByteOrderMark(data);
  std::vector<std::string_view> pieces = splitIntoStretches(data, std::max<std::size_t>(threads, 1));
  if (pieces.size() < 2) return readInOnePiece(data);
  std::vector<std::size_t> lines(pieces.size());
  runInParallel(pieces.size(), [&](std::size_t i) { lines[i] = countLines(pieces[i]); });
  std::vector<std::size_t> firstSlot(pieces.size() + 1, 0);
  for (std::size_t i = 0; i < pieces.size(); ++i) firstSlot[i + 1] = firstSlot[i] + (lines[i] + 1) / 2;
  TagList tags(firstSlot.back());
  std::vector<Stretch> stretches(pieces.size());
  std::vector<std::uint64_t> firstLine(pieces.size(), 1);
  for (std::size_t i = 1; i < pieces.size(); ++i) firstLine[i] = firstLine[i - 1] + lines[i - 1];
  runInParallel(pieces.size(), [&](std::size_t i) {
    Tag* slot = tags.data() + firstSlot[i];
    stretches[i] = readStretch(pieces[i], firstLine[i], [&](Tag&& tag) { *slot++ = std::move(tag); });
  });
  bool sawCrLf = false;
  HandleSurvey handles;
  std::size_t records = 0;
  for (const Stretch& stretch : stretches) records += stretch.handles.records.size();
  handles.records.reserve(records);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Stretch& stretch = stretches[i];
    sawCrLf = sawCrLf || stretch.sawCrLf;
    handles.add(stretch.handles, firstSlot[i]);
    RecordMarksList().swap(stretch.handles.records);
    bool last = i + 1 == pieces.size();
    if (stretch.error) return readInOnePiece(data);
    if (stretch.complete || last) {
      tags.resize(firstSlot[i] + stretch.groups);
      TagSource source = sourceOf(std::move(tags), stretch.complete, sawCrLf);
      source.piecesRead = i + 1;
      source.handles = std::move(handles);
      return source;
    }
    if (!stretch.readToEnd || stretch.groups != firstSlot[i + 1] - firstSlot[i]) return readInOnePiece(data);
  }
  return readInOnePiece(data);
}

DxfResult<TagSource> readAsciiTags(std::string_view data) {
  std::size_t threads = threadsFor(data.size(), kParallelSize, kBytesPerThread);
  if (threads < 2) return readInOnePiece(withoutByteOrderMark(data));
  return readAsciiTagsInParallel(data, threads);
}

DxfResult<TagSource> readTags(std::string_view data) {
  return isBinaryDxf(data) ? readBinaryTags(data) : readAsciiTags(data);
}

}  // namespace ky::dxf
