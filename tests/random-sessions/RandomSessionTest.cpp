// Seeded random user sessions with the editor on the sample drawing and the real drawings of the
// corpus, each ending in OK or Cancel: after Cancel the drawing saves byte for byte as it did
// before the session, or, when the session committed changes (Apply, Select block answered Yes),
// as the same session cancelled right after its last commit leaves it; after OK, and in all
// cases, only the attributes of the picked blocks differ from the drawing before. The sessions run in this
// process through the session runner, with the module loaded as kyhost loads it. A session
// that goes wrong is printed, and written beside the test, as a script that replays it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/db/FaultInjection.h"
#include "host/db/KyApDocManager.h"
#include "host/dxf/DxfDrawing.h"
#include "host/shell/HostBinding.h"
#include "host/shell/ScriptRunner.h"
#include "host/shell/ScriptText.h"
#include "host/ui/SettingsStore.h"
#include "tests/random-sessions/DrawingChanges.h"
#include "tests/random-sessions/RandomUser.h"

namespace ky::test {
namespace {

// The runs are split in shards, so that CTest runs them side by side.
constexpr int kShards = 4;
constexpr int kMostReportedFailures = 3;

struct Drawing {
  std::string name;
  std::string openLine;  // `sample` or `open "PATH"`
};

struct Snapshot {
  std::string dxf;
  std::vector<shell::EntityDump> references;
};

int sessionsPerDrawing() {
  const char* wanted = std::getenv("KY_RANDOM_SESSIONS");
  return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : KY_RANDOM_SESSIONS_PER_DRAWING;
}

std::filesystem::path corpusFolder() {
  const char* given = std::getenv("KY_CORPUS_DIR");
  return given != nullptr && *given != '\0' ? std::filesystem::path(given)
                                            : std::filesystem::path(KY_PROJECT_SOURCE_DIR) / ".." / "shared" / "corpus";
}

std::vector<Drawing> drawings() {
  std::vector<Drawing> result{{"sample", "sample"}};
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(corpusFolder(), error)) {
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string path = std::filesystem::absolute(file).string();
    result.push_back({file.filename().string(), "open " + shell::literal(*shell::fromUtf8(path))});
  }
  return result;
}

// A seed per drawing and session that does not move when drawings are added to the corpus.
std::uint32_t seedFor(const std::string& drawing, int session) {
  std::uint32_t hash = 2166136261u;
  for (char c : drawing) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash + static_cast<std::uint32_t>(session);
}

Snapshot snapshot(shell::HostServices& host) {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (document == nullptr) return {};
  ky::db::HostWorkScope hostWork;
  return {ky::dxf::writeDxfDrawing(*document->database()), host.blockReferences()};
}

const char* endingName(Ending ending) {
  switch (ending) {
    case Ending::None:
      return "no dialog";
    case Ending::Ok:
      return "OK";
    case Ending::Cancel:
      return "Cancel";
  }
  return "";
}

// The session's lines with saves of the drawing before and after it, for kyhost to replay.
std::string replayScript(const Drawing& drawing, std::uint32_t seed, const RandomUser& user,
                         const std::vector<std::string>& problems) {
  std::ostringstream script;
  script << "# A random session (seed " << seed << ") on " << drawing.name << ", ended by " << endingName(user.ending())
         << ", went wrong:\n";
  for (const std::string& problem : problems) {
    std::istringstream lines(problem);
    for (std::string line; std::getline(lines, line);) script << "#   " << line << "\n";
  }
  script << "# Replay it with kyhost --script FILE and compare before.dxf with after.dxf.\n";
  const std::vector<std::string>& lines = user.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    script << lines[i] << "\n";
    if (i == 0) script << "save before.dxf\n";
  }
  script << "save after.dxf\n";
  return script.str();
}

class RandomSessions : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // Saved dialog settings would carry one session's state into the next.
    ky::ui::SettingsStore::currentPath().clear();
    s_host = std::make_unique<shell::HostBinding>(KY_MODULE_FILE);
    s_loadProblem = s_host->loadModule("");
  }
  static void TearDownTestSuite() { s_host.reset(); }

  static shell::RunStatus run(shell::LineReader& reader, std::string& errors) {
    std::ostringstream out;
    std::ostringstream err;
    shell::ScriptRunner runner(reader, *s_host, out, err, shell::OnFailure::Stop, shell::Echo::None);
    setCurrentInputSource(&runner);
    shell::RunStatus status = runner.run();
    setCurrentInputSource(nullptr);
    errors = err.str();
    return status;
  }

  // The drawing as `lines` leave it.
  static std::string replayed(const std::vector<std::string>& lines, std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::istringstream in(text);
    shell::StreamLineReader reader(in, "cancelled after the last commit");
    std::string errors;
    if (run(reader, errors) != shell::RunStatus::Passed)
      problems.push_back("the session cancelled after its last commit failed: " + errors);
    return snapshot(*s_host).dxf;
  }

  // What went wrong in one session; empty when nothing did.
  std::vector<std::string> runSession(const Drawing& drawing, std::uint32_t seed, std::string& script);

  static std::unique_ptr<shell::HostBinding> s_host;
  static shell::Problem s_loadProblem;
  int m_endings[3] = {};  // by Ending
  int m_committing = 0;
};

std::unique_ptr<shell::HostBinding> RandomSessions::s_host;
shell::Problem RandomSessions::s_loadProblem;

std::vector<std::string> RandomSessions::runSession(const Drawing& drawing, std::uint32_t seed, std::string& script) {
  shell::HostBinding& host = *s_host;
  Snapshot start;
  Snapshot end;
  RandomUser user(seed, drawing.openLine, host,
                  [&](Moment moment) { (moment == Moment::Start ? start : end) = snapshot(host); });
  std::string errors;
  std::vector<std::string> problems;
  if (run(user, errors) != shell::RunStatus::Passed) problems.push_back("the script failed: " + errors);
  if (!user.trouble().empty()) problems.push_back(user.trouble());
  if (host.dialogOpen()) problems.push_back("a dialog is still open");
  for (const std::u16string& alert : host.takeEvents(shell::EventLog::Alerts)) {
    if (alert.starts_with(u"!")) problems.push_back("a host call failed: " + shell::toUtf8(alert));
  }
  for (shell::EventLog log : {shell::EventLog::Printed, shell::EventLog::Messages, shell::EventLog::Help})
    host.takeEvents(log);
  if (problems.empty() && user.ending() != Ending::Ok) {
    std::string expected = start.dxf;
    if (std::vector<std::string> cancelled = user.cancelledAtLastCommit(); !cancelled.empty())
      expected = replayed(cancelled, problems);
    if (problems.empty() && end.dxf != expected)
      problems.push_back("after Cancel the drawing differs from the one before: " + firstDifference(expected, end.dxf));
  }
  if (problems.empty()) {
    for (std::string& change : unexpectedRecordChanges(start.dxf, end.dxf, user.pickedReferences()))
      problems.push_back(std::move(change));
    for (std::string& change : unexpectedReferenceChanges(start.references, end.references, user.pickedReferences()))
      problems.push_back(std::move(change));
  }
  if (!problems.empty()) script = replayScript(drawing, seed, user, problems);
  ++m_endings[static_cast<int>(user.ending())];
  if (!user.cancelledAtLastCommit().empty()) ++m_committing;
  return problems;
}

TEST_P(RandomSessions, CancelRestoresAndOkChangesOnlyTheEditedBlocks) {
  ASSERT_TRUE(s_loadProblem.empty()) << s_loadProblem;
  std::vector<Drawing> all = drawings();
  if (all.size() == 1)
    std::cout << "The corpus is absent from " << corpusFolder() << " (set KY_CORPUS_DIR to it): sessions run on "
              << "the sample drawing only.\n";
  std::filesystem::path failures = std::filesystem::current_path() / "failed-sessions";
  int failed = 0;
  for (const Drawing& drawing : all) {
    for (int session = GetParam(); session < sessionsPerDrawing() && failed < kMostReportedFailures;
         session += kShards) {
      std::uint32_t seed = seedFor(drawing.name, session);
      std::string script;
      if (runSession(drawing, seed, script).empty()) continue;
      ++failed;
      std::filesystem::create_directories(failures);
      std::filesystem::path file = failures / (drawing.name + "-" + std::to_string(seed) + ".kys");
      std::ofstream(file) << script;
      ADD_FAILURE() << "written to " << file.string() << ":\n" << script;
    }
  }
  std::cout << m_endings[1] << " sessions ended in OK, " << m_endings[2] << " in Cancel, " << m_endings[0]
            << " without the dialog; " << m_committing << " committed changes on the way.\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSessions, testing::Range(0, kShards));

}  // namespace
}  // namespace ky::test
