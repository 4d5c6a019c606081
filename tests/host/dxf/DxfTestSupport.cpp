/*
 * Gives the DXF tests their files, inline DXF text and a second opinion from ezdxf. Paths start
 * from the environment variables KY_SOURCE_DIR and KY_CORPUS_DIR, which the test run has to
 * supply. The ezdxf helpers run the system Python through the shell, send its error output to a
 * scratch file and turn the printed lines into EzdxfView values. Scratch folders are remembered in
 * one static list and removed when the program exits.
 */
#include "tests/host/dxf/DxfTestSupport.h"

#include "host/dxf/DxfFile.h"
#include "host/dxf/RecordFields.h"
#include "tests/host/dxf/DrawingView.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace ky::dxf::test {

namespace {

// An unset variable reads as empty, since a std::string cannot be built from the null that getenv
// returns.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Returns what the command prints on standard output, and an empty string if it cannot be started.
// The exit status is dropped, so callers must judge success from the output.
std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

}  // namespace

// A file that cannot be opened reads as empty. Binary mode keeps line endings as they are, which
// the line ending checks depend on.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::string& path, std::string_view data) {
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string fixturePath(std::string_view name) {
  return environment("KY_SOURCE_DIR") + "/tests/fixtures/dxf/" + std::string(name);
}

std::string corpusDirWanted() {
  std::string dir = environment("KY_CORPUS_DIR");
  // A variable set to an empty string counts as unset and gives the default folder.
  return dir.empty() ? environment("KY_SOURCE_DIR") + "/../shared/corpus" : dir;
}

std::optional<std::string> corpusDir() {
  std::string dir = corpusDirWanted();
  if (!std::filesystem::is_directory(dir)) return std::nullopt;
  return dir;
}

std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  if (std::optional<std::string> dir = corpusDir()) {
    for (const auto& entry : std::filesystem::directory_iterator(*dir)) {
      if (entry.path().extension() == ".dxf") files.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified; sorting makes each run visit the files in the same order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> drawingFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixturePath("")))
    if (entry.path().extension() == ".dxf") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  // The corpus is appended after the sort, so the fixtures stay in front, and an absent corpus
  // adds nothing.
  for (const std::string& path : corpusFiles()) files.push_back(path);
  return files;
}

// Each folder is new (a process id of an earlier run may come again) and goes when the test
// program ends.
std::string scratchDir() {
  struct Folders {
    std::vector<std::filesystem::path> made;
    ~Folders() {
      // The overload with an error code does not throw on a failed removal; an exception leaving
      // this destructor would end the program.
      std::error_code ignored;
      for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
    }
  };
  static Folders folders;
  // mkdtemp writes the chosen name over the six X's, so it needs a writable string, and pattern
  // holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "kydxf-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  folders.made.emplace_back(pattern);
  return pattern;
}

std::string dxfText(std::initializer_list<std::pair<int, std::string_view>> groups) {
  std::string text;
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + std::string(value) + "\n";
  return text;
}

std::string dxfFile(std::initializer_list<std::pair<int, std::string_view>> groups) {
  return dxfText(groups) + "0\nEOF\n";
}

bool hasEzdxf() {
  // Being static, the check starts Python once per test program, however many tests ask.
  static const bool available = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
  return available;
}

std::string ezdxfView(const std::string& path, std::string* errors) {
  std::string script = environment("KY_SOURCE_DIR") + "/tests/host/dxf/ezdxf_view.py";
  std::string errorFile = scratchDir() + "/errors.txt";
  std::string output = runCommand("/usr/bin/python3 '" + script + "' '" + path + "' 2>'" + errorFile + "'");
  if (errors) *errors = readBytes(errorFile);
  // Drops the first line. With no line break at all, find gives npos, and npos + 1 wraps to 0, so
  // the output is returned whole.
  return output.substr(output.find('\n') + 1);
}

std::vector<EzdxfView> ezdxfViews(const std::vector<std::string>& paths) {
  std::string command = "/usr/bin/python3 '" + environment("KY_SOURCE_DIR") + "/tests/host/dxf/ezdxf_view.py'";
  for (const std::string& path : paths) command += " '" + path + "'";
  std::string errorFile = scratchDir() + "/errors.txt";
  std::vector<std::string> output = lines(runCommand(command + " 2>'" + errorFile + "'"));
  std::vector<EzdxfView> views;
  // A "file " line opens a view and the lines after it fill that view, up to the next such line.
  // "errors 3" marks it readable with 3 audit errors, so a view that never gets this line stays
  // unreadable. Lines with no known prefix are taken as attributes.
  for (const std::string& line : output) {
    if (line.starts_with("file ")) {
      views.emplace_back();
      continue;
    }
    if (views.empty()) continue;
    EzdxfView& view = views.back();
    if (line.starts_with("errors ")) {
      view.readable = true;
      view.auditErrors = std::stoi(line.substr(7));
    } else if (line.starts_with("unreadable ")) {
      view.problems = line;
    } else if (line.starts_with("count\t")) {
      view.counts.push_back(line);
    } else {
      view.attributes.push_back(line);
    }
  }
  std::string errors = readBytes(errorFile);
  // All the files share one run and one error file, so its text goes to each view and may concern
  // another path.
  for (EzdxfView& view : views) view.problems += errors;
  // If the script stopped early, the missing views are filled in as unreadable ones, so callers
  // can index the result by path.
  views.resize(paths.size());
  return views;
}

bool ezdxfSaveBinary(const std::string& source, const std::string& target) {
  // The paths are passed as arguments and not pasted into the Python code; fmt="bin" asks ezdxf
  // for binary DXF.
  std::string command =
      "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2], fmt=\"bin\")' '" +
      source + "' '" + target + "'";
  return std::system(command.c_str()) == 0;
}

TagList savedAttribute(const std::string& data, std::string_view tag) {
  DxfResult<DxfFile> file = readDxfFile(data);
  const DxfSection* entities = file ? file.value().section("ENTITIES") : nullptr;
  if (!entities) return {};
  for (RecordSpan span : splitRecords(file.value(), *entities)) {
    // Spans count from the section's first group and exclude their end. The record is copied
    // because the file it belongs to goes away with this call.
    TagList record(entities->tags.begin() + span.begin, entities->tags.begin() + span.end);
    if (recordType(record) == "ATTRIB" && readText(record, Field::Tag) == tag) return record;
  }
  return {};
}

std::vector<std::string> groupTexts(const TagList& tags) {
  std::vector<std::string> texts;
  texts.reserve(tags.size());
  // A group 5 with value 2A becomes "5:2A", so a changed code shows up as well as a changed value.
  for (const Tag& tag : tags) texts.push_back(std::to_string(tag.code) + ":" + std::string(tag.value));
  return texts;
}

}  // namespace ky::dxf::test
