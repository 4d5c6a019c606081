// Every place where the module shows an alert or ends the host is listed below with the test
// that reaches it, and the module's sources are read to find any place the list lacks. An alert
// site is named by the source and line its alert shows ("KyEAttedit@238"), or by the text it
// shows; an abort by the function that closes and what it closes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

enum class Kind { Alert, Abort };

// File, kind and name together identify a site; the last two fields say where the proof is. Two
// rows may share one identity when two paths lead to it.
struct Site {
  const char* file;  // under eattedit/
  Kind kind;
  const char* name;
  const char* reachedBy;  // a scenario or a unit test, under tests/
  const char* check;      // what that test checks, as it is written there
};

// The same text serves every abort row and is searched for verbatim in the scenario file.
constexpr const char* kAbortCheck = "# exit: 3";

// Each name must equal, character for character, what sitesInCode builds from the source. The
// number after "@" is the value of a constant in that source, not the present position of the
// call, so adding lines above a call leaves its row valid. Renaming the function around a
// CloseOrAbort call or the pointer it closes does change the name.
const Site kSites[] = {
    {"module/SelectBlock.cpp", Kind::Alert, "KyEAttedit@238", "scenarios/eattedit-failed-calls.kys",
     "expect alert \"!KyEAttedit@238: "},
    {"module/ValidateBlock.cpp", Kind::Alert, "KyEAttedit@124", "scenarios/failure-sites-selection.kys",
     "expect alert \"!KyEAttedit@124: "},
    {"module/ValidateBlock.cpp", Kind::Alert, "KyEAttedit@137", "scenarios/eattedit-failed-calls.kys",
     "expect alert \"!KyEAttedit@137: "},
    {"module/utils.cpp", Kind::Alert, "utils@51", "scenarios/failure-sites-selection.kys",
     "expect alert \"!utils@51: "},
    {"module/utils.cpp", Kind::Alert, "utils@63", "scenarios/failure-sites-repeated-calls.kys",
     "expect alert \"!utils@63: "},
    {"module/utils.cpp", Kind::Alert, "utils@68", "scenarios/failure-sites-selection.kys",
     "expect alert \"!utils@68: "},
    {"session/winRoutesOpen.cpp", Kind::Alert, "winRoutes@1178", "scenarios/eattedit-failed-calls.kys",
     "expect alert \"!winRoutes@1178: "},
    {"session/winRoutesChange.cpp", Kind::Alert, "winRoutes@809", "scenarios/failure-sites-dialog.kys",
     "expect alert \"!winRoutes@809: "},
    {"session/winRoutesFields.cpp", Kind::Alert, "winRoutes@140", "scenarios/failure-sites-dialog.kys",
     "expect alert \"!winRoutes@140: "},
    {"tabs/TextTabRecord.cpp", Kind::Alert, "TextTab@607", "scenarios/failure-sites-dialog.kys",
     "expect alert \"!TextTab@607: "},
    {"tabs/TextTabChecks.cpp", Kind::Alert, "LoadResourceText(kStrObliqueRange)", "scenarios/failure-sites-dialog.kys",
     "expect alert #49"},
    {"tabs/AttTabList.cpp", Kind::Alert, "AttTab@208", "scenarios/failure-sites-repeated-calls.kys",
     "expect alert \"!AttTab@208: "},
    {"tabs/AttTabList.cpp", Kind::Abort, "CAttTab::TakeBlockColor: pReference->close()",
     "scenarios/abort-block-color.kys", kAbortCheck},
    {"module/SelectBlock.cpp", Kind::Abort, "AcceptPick: pEntity->close()", "scenarios/abort-picked-block.kys",
     kAbortCheck},
    {"module/ValidateBlock.cpp", Kind::Abort, "JudgeAttribute: pAttribute->close()",
     "scenarios/abort-judged-attribute.kys", kAbortCheck},
    {"session/winRoutesOpen.cpp", Kind::Abort, "KyEAttEditObject: pEntity->close()",
     "scenarios/abort-edited-object.kys", kAbortCheck},
    {"tabs/AttTabValueLayout.cpp", Kind::Abort, "CAttTab::UpdateValueLayout: pAttribute->close()",
     "scenarios/abort-value-layout.kys", kAbortCheck},
    {"tabs/PropTabChoices.cpp", Kind::Abort, "CPropTab::TakeLayerColor: pLayer->close()",
     "scenarios/abort-chosen-layer.kys", kAbortCheck},
    {"tabs/PropTabChoices.cpp", Kind::Abort, "CPropTab::TakeLayerColor: pTable->close()",
     "scenarios/abort-layer-table.kys", kAbortCheck},
    {"tabs/PropTabLoad.cpp", Kind::Abort, "VisitOwnRecords: pRecord->close()", "scenarios/abort-listed-linetype.kys",
     kAbortCheck},
    // The table is closed on two paths under one name, after the walk and after a walk that could
    // not start; a row for each names the scenario that reaches it.
    {"tabs/PropTabLoad.cpp", Kind::Abort, "VisitOwnRecords: pTable->close()", "scenarios/abort-linetype-table.kys",
     kAbortCheck},
    {"tabs/PropTabLoad.cpp", Kind::Abort, "VisitOwnRecords: pTable->close()",
     "scenarios/abort-unwalked-linetype-table.kys", kAbortCheck},
    {"tabs/TextStyleScan.cpp", Kind::Abort, "ForEachOfferedTextStyle: pStyle->close()",
     "scenarios/abort-listed-style.kys", kAbortCheck},
    {"tabs/TextStyleScan.cpp", Kind::Abort, "ForEachOfferedTextStyle: pTable->close()",
     "scenarios/abort-style-table.kys", kAbortCheck},
    {"tabs/TextStyleScan.cpp", Kind::Abort, "ReadTextStyle: pStyle->close()", "scenarios/abort-unlisted-style.kys",
     kAbortCheck},
    {"tabs/TextTabRecord.cpp", Kind::Abort, "ReadJustificationList: pAttribute->close()",
     "scenarios/abort-justified-attribute.kys", kAbortCheck},
    {"tabs/TextTabRecord.cpp", Kind::Abort, "CTextTab::SelectRecordStyle: pStyle->close()",
     "scenarios/abort-record-style.kys", kAbortCheck},
};

// The line is there for the failure message alone; sameSite does not compare it.
struct Found {
  std::string file;  // under eattedit/
  int line = 0;
  Kind kind = Kind::Alert;
  std::string name;
};

// The environment variable wins over the directory compiled in, so a built test can read a source
// tree that lies elsewhere. A variable that is set but empty still counts and makes the paths
// relative to the working directory.
fs::path sourceDir() {
  const char* dir = std::getenv("KY_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(KY_PROJECT_SOURCE_DIR);
}

std::vector<std::string> readLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file that cannot be opened gives an empty string, so a missing scenario shows up as a lacking
// check text instead of an exception.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constants a file defines: `constexpr int kLineX = 12;` and `... kSourceName = u"X";`.
std::map<std::string, std::string> constantsOf(const std::vector<std::string>& lines) {
  // The quotes and the u prefix are optional, so one pattern takes numbers and strings: `constexpr
  // int kLineX = 12;` gives kLineX -> 12, both as text. The definition has to stand on one line to
  // be found.
  static const std::regex definition(R"re(constexpr [^=]*\b(k\w+) = u?"?([^";]*)"?;)re");
  std::map<std::string, std::string> constants;
  std::smatch match;
  for (const std::string& line : lines) {
    if (std::regex_search(line, match, definition)) constants[match[1]] = match[2];
  }
  return constants;
}

// The function a line is in: the nearest line above that starts a definition at the margin.
std::string enclosingFunction(const std::vector<std::string>& lines, std::size_t at) {
  // Relies on the layout of the sources: bodies are indented, definitions are not. `void
  // CPropTab::TakeLayerColor(` yields "CPropTab::TakeLayerColor", the word directly before the
  // first parenthesis, while `namespace {` has no parenthesis and is passed over.
  static const std::regex start(R"(^[A-Za-z].*?([\w:]+)\()");
  std::smatch match;
  // Starts at the line itself and counts down to 0; testing before the decrement keeps the
  // unsigned index from wrapping inside the loop. For `at` = 2 it visits 2, 1 and 0.
  for (std::size_t i = at + 1; i-- > 0;) {
    if (std::regex_search(lines[i], match, start)) return match[1];
  }
  // No row uses this name, so such a site is reported as unlisted rather than lost.
  return "?";
}

// Reads the sources as text, line by line, and turns each recognised call into the name its row
// must carry. A call is recognised when the part its pattern needs stands on one line, so a call
// wrapped earlier than that goes unseen.
std::vector<Found> sitesInCode() {
  // Both arguments must be plain identifiers, because their values are looked up among the file's
  // constants. A declaration with typed parameters does not match, as a space follows the type.
  static const std::regex alert(R"(ShowStatusAlert\((\w+), (\w+),)");
  // The greedy group runs to the last `);` of the line, so
  // `kyedAlert(LoadResourceText(kStrObliqueRange));` keeps its inner parentheses and gives
  // "LoadResourceText(kStrObliqueRange)".
  static const std::regex plainAlert(R"(kyedAlert\((.*)\);)");
  static const std::regex abort(R"(CloseOrAbort\((.*)\);)");
  std::vector<Found> found;
  fs::path root = sourceDir() / "eattedit";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Headers are not read, nor are sources lying directly in a folder named Utility; a site put
    // there would need no row and could not have one.
    if (entry.path().extension() != ".cpp" || entry.path().parent_path().filename() == "Utility") continue;
    std::string file = fs::relative(entry.path(), root).string();
    std::vector<std::string> lines = readLines(entry.path());
    std::map<std::string, std::string> constants = constantsOf(lines);
    std::smatch match;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      int line = static_cast<int>(i) + 1;
      if (std::regex_search(lines[i], match, alert)) {
        // With the constants "KyEAttedit" and 238 this gives "KyEAttedit@238". A constant that
        // this file does not define reads as empty text, so the name comes out incomplete, such as
        // "@238".
        found.push_back({file, line, Kind::Alert, constants[match[1]] + "@" + constants[match[2]]});
      } else if (std::regex_search(lines[i], match, plainAlert)) {
        found.push_back({file, line, Kind::Alert, match[1]});
      } else if (std::regex_search(lines[i], match, abort)) {
        found.push_back({file, line, Kind::Abort, enclosingFunction(lines, i) + ": " + std::string(match[1])});
      }
    }
  }
  return found;
}

const char* kindName(Kind kind) { return kind == Kind::Alert ? "Kind::Alert" : "Kind::Abort"; }

// Leaves the line out, so code may move within its file without a change to the table.
bool sameSite(const Site& site, const Found& found) {
  return found.file == site.file && found.kind == site.kind && found.name == site.name;
}

TEST(FailureSites, EverySiteOfTheCodeHasARow) {
  std::vector<Found> found = sitesInCode();
  // An empty scan would otherwise pass, since the loop below would have nothing to check.
  ASSERT_FALSE(found.empty()) << "no site found under " << (sourceDir() / "eattedit");
  for (const Found& site : found) {
    bool listed =
        std::any_of(std::begin(kSites), std::end(kSites), [&](const Site& row) { return sameSite(row, site); });
    EXPECT_TRUE(listed) << "eattedit/" << site.file << ":" << site.line << " has no row in kSites; add {\"" << site.file
                        << "\", " << kindName(site.kind) << ", \"" << site.name
                        << "\", \"scenarios/NAME.kys\", \"...\"} with the scenario that reaches it";
  }
}

// The reverse direction: a row left behind after its call was removed or renamed fails here. Rows
// that share a name are all satisfied by one matching site.
TEST(FailureSites, EveryRowIsASiteOfTheCode) {
  std::vector<Found> found = sitesInCode();
  for (const Site& row : kSites) {
    bool present = std::any_of(found.begin(), found.end(), [&](const Found& site) { return sameSite(row, site); });
    EXPECT_TRUE(present) << "the row for eattedit/" << row.file << " " << row.name << " names no site of the code";
  }
}

// Compares text and runs no scenario: it proves that the named test still contains the expected
// check, while the scenario's own run has to prove that the check holds.
TEST(FailureSites, EachRowsTestChecksItsSite) {
  for (const Site& row : kSites) {
    if (row.reachedBy == nullptr) {
      ADD_FAILURE() << "eattedit/" << row.file << " " << row.name << " is reached by no test";
      // Goes on to the next row, since there is no path to read here and one run should report
      // every gap.
      continue;
    }
    fs::path test = sourceDir() / "tests" / row.reachedBy;
    std::string text = readText(test);
    EXPECT_NE(text.find(row.check), std::string::npos) << test << " lacks `" << row.check << "` for " << row.name;
    if (row.kind == Kind::Abort) {
      // The exit check is identical in all abort rows, so the scenario must also contain a fault
      // planned for a close call.
      EXPECT_NE(text.find("fault close "), std::string::npos) << test << " plans no close fault";
    }
  }
}

}  // namespace
