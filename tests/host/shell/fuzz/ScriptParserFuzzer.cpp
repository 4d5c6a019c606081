// Feeds arbitrary bytes, line by line, to the session-script parser: it must never crash, hang or
// read out of bounds; a line it rejects says what it read and what it expected; a line it accepts
// reads the same again from its own source (the line without its comment).
#include "host/shell/ScriptParser.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using ky::shell::ParseError;
using ky::shell::ScriptLine;

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool sameLine(const ScriptLine& a, const ScriptLine& b) {
  return a.kind == b.kind && a.word == b.word && a.handles == b.handles && a.control == b.control &&
         a.item.kind == b.item.kind && a.item.index == b.item.index && a.item.text == b.item.text && a.text == b.text &&
         a.cells == b.cells && a.value.text == b.value.text && a.value.quoted == b.value.quoted &&
         a.number == b.number && sameNumber(a.x, b.x) && sameNumber(a.y, b.y) && a.expect == b.expect &&
         a.dump == b.dump;
}

[[noreturn]] void fault(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

void checkLine(std::string_view text) {
  auto parsed = ky::shell::parseLine(text);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    if (error->read.empty() || error->expected.empty()) fault("an error that does not say what went wrong", text);
    return;
  }
  const ScriptLine& line = std::get<ScriptLine>(parsed);
  auto again = ky::shell::parseLine(line.source);
  const ScriptLine* reread = std::get_if<ScriptLine>(&again);
  if (!reread || !sameLine(line, *reread)) fault("a line that reads differently from its own source", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    checkLine(script.substr(0, end));
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
  }
  return 0;
}
