// Lines typed on the page's command line: parsed as a script parses them, then held to the
// drawing's folder, so that the page reads and writes no file elsewhere.

#include <algorithm>

#include "host/serve/PageActions.h"
#include "host/shell/ScriptParser.h"

namespace ky::serve {
namespace {

namespace fs = std::filesystem;
using ky::shell::LineKind;

// The path inside the folder that `given` names, or none when it leads out of the folder.
std::optional<fs::path> insideFolder(const std::string& given, const fs::path& folder) {
  std::error_code error;
  fs::path base = fs::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  fs::path wanted = fs::path(given).is_absolute() ? fs::path(given) : base / given;
  fs::path resolved = fs::weakly_canonical(wanted, error);
  if (error || resolved == base) return std::nullopt;
  auto [inBase, inResolved] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  if (inBase != base.end()) return std::nullopt;
  return resolved;
}

const char* verbOf(const ky::shell::ScriptLine& line) {
  if (line.kind == LineKind::Open) return "open";
  if (line.kind == LineKind::Save) return "save";
  return line.picture == ky::shell::PictureKind::Drawing ? "render drawing" : "render dialog";
}

}  // namespace

std::string scriptString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

PageLine checkedLine(std::string_view text, const fs::path& folder) {
  auto parsed = ky::shell::parseLine(text);
  const auto* line = std::get_if<ky::shell::ScriptLine>(&parsed);
  if (!line) return {std::string(text), {}};
  if (line->kind == LineKind::ModuleLoad || line->kind == LineKind::ModuleUnload)
    return {{}, "the page does not load or unload modules; start kyhost with the module you want"};
  if (line->kind != LineKind::Open && line->kind != LineKind::Save && line->kind != LineKind::Render)
    return {std::string(text), {}};
  std::optional<fs::path> path = insideFolder(line->word, folder);
  if (!path) return {{}, "a file in the drawing's folder (" + folder.string() + "), not " + line->word};
  return {std::string(verbOf(*line)) + " " + scriptString(path->string()), {}};
}

}  // namespace ky::serve
