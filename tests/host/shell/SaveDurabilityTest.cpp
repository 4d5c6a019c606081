// Saving over an existing drawing leaves the old file or the whole new one, whatever stops the
// program: kyhost is killed at many moments while it writes a large drawing, runs out of room
// (a file size limit stands in for a full disk), or may not write into the folder. It runs as
// its own process here, since killing it is the point.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/AttributeDrawingGenerator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The sanitizer build runs kyhost several times slower: a smaller drawing, fewer kills.
constexpr std::size_t kReferences = KY_SAVE_REFERENCES;
constexpr int kSpreadMoments = KY_KILL_MOMENTS;   // over the whole run
constexpr int kWritingMoments = KY_KILL_MOMENTS;  // from when the temporary file appears
constexpr auto kWritingStep = std::chrono::milliseconds(3);
constexpr uid_t kNobody = 65534;
constexpr int kScriptError = 2;

struct ChildSetup {
  rlim_t fileSizeLimit = RLIM_INFINITY;
  bool ignoreFileSizeSignal = false;
  bool asNobody = false;
};

struct Outcome {
  int exitCode = -1;  // -1 when a signal ended it
  std::string errors;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class SaveDurability : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // CTest runs each case as its own process, side by side: each has a folder of its own.
    s_folder = fs::absolute("save-durability-" + std::to_string(getpid()));
    fs::remove_all(s_folder);
    fs::create_directories(s_folder);
    writeFile(s_folder / "large.dxf", ky::bench::generateAttributeDrawing(kReferences));
    writeFile(s_folder / "save-target.kys", "save target.dxf\n");
    writeFile(s_folder / "save-new.kys", "save new.dxf\n");
    // The old drawing: the sample, saved as kyhost saves it.
    writeFile(s_folder / "save-old.kys", "sample\nsave old.dxf\n");
    ASSERT_EQ(run({"--no-module", "--script", "save-old.kys"}).exitCode, 0);
    auto started = Clock::now();
    ASSERT_EQ(run({"large.dxf", "--no-module", "--script", "save-new.kys"}).exitCode, 0);
    s_fullRun = Clock::now() - started;
    s_old = readFile(s_folder / "old.dxf");
    s_new = readFile(s_folder / "new.dxf");
    ASSERT_GT(s_new.size(), s_old.size());
  }

  static void TearDownTestSuite() { fs::remove_all(s_folder); }

  void SetUp() override {
    for (const std::string& name : leftovers()) fs::remove(s_folder / name);
    writeFile(s_folder / "target.dxf", s_old);
  }

  static pid_t start(const std::vector<std::string>& arguments, const ChildSetup& setup, int errorPipe) {
    pid_t child = fork();
    if (child != 0) return child;
    dup2(errorPipe, STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    if (chdir(s_folder.c_str()) != 0) _exit(127);
    rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (setup.ignoreFileSizeSignal) signal(SIGXFSZ, SIG_IGN);
    if (setup.asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(127);
    std::vector<char*> argv{const_cast<char*>(KY_KYHOST)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(KY_KYHOST, argv.data());
    _exit(127);
  }

  static Outcome finish(pid_t child, int readEnd) {
    std::string errors;
    char buffer[4096];
    for (ssize_t count; (count = ::read(readEnd, buffer, sizeof buffer)) > 0;) errors.append(buffer, count);
    ::close(readEnd);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
  }

  static Outcome run(const std::vector<std::string>& arguments, const ChildSetup& setup = {}) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = start(arguments, setup, pipeEnds[1]);
    ::close(pipeEnds[1]);
    return finish(child, pipeEnds[0]);
  }

  static std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(s_folder)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("target.dxf.")) found.push_back(name);
    }
    return found;
  }

  static void waitForTemporaryFile(pid_t child) {
    siginfo_t info{};
    while (leftovers().empty()) {
      if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  static void expectOldFileKept(const Outcome& outcome, const std::string& why) {
    EXPECT_EQ(outcome.exitCode, kScriptError) << outcome.errors;
    EXPECT_NE(outcome.errors.find("expected a drawing file that can be written"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find(why), std::string::npos) << outcome.errors;
    EXPECT_TRUE(readFile(s_folder / "target.dxf") == s_old) << "the old drawing was not kept";
  }

  static fs::path s_folder;
  static Clock::duration s_fullRun;
  static std::string s_old;
  static std::string s_new;
};

fs::path SaveDurability::s_folder;
Clock::duration SaveDurability::s_fullRun;
std::string SaveDurability::s_old;
std::string SaveDurability::s_new;

// Some moments spread over the whole run, from the read of the drawing to the rename; the others
// follow the temporary file's appearance closely, so that they fall while the new file is
// written and around the rename.
TEST_F(SaveDurability, AKilledSaveLeavesTheOldFileOrTheWholeNewOne) {
  int kept = 0;
  int replaced = 0;
  for (int moment = 0; moment < kSpreadMoments + kWritingMoments; ++moment) {
    for (const std::string& name : leftovers()) fs::remove(s_folder / name);
    writeFile(s_folder / "target.dxf", s_old);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = start({"large.dxf", "--no-module", "--script", "save-target.kys"}, {}, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (moment < kSpreadMoments) {
      std::this_thread::sleep_for(s_fullRun * (moment + 1) / (kSpreadMoments + 1));
    } else {
      waitForTemporaryFile(child);
      std::this_thread::sleep_for(kWritingStep * (moment - kSpreadMoments));
    }
    kill(child, SIGKILL);
    finish(child, pipeEnds[0]);
    std::string now = readFile(s_folder / "target.dxf");
    ASSERT_TRUE(now == s_old || now == s_new)
        << "killed at moment " << moment << ", target.dxf holds " << now.size() << " bytes: neither the old drawing ("
        << s_old.size() << ") nor the new one (" << s_new.size() << ")";
    ++(now == s_old ? kept : replaced);
  }
  std::cout << kept << " kills left the old drawing, " << replaced << " the new one.\n";
}

// The temporary file of a killed save does not stay beside the drawing: the next save removes it.
TEST_F(SaveDurability, TheNextSaveLeavesNoTemporaryFileOfAKilledOne) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = start({"large.dxf", "--no-module", "--script", "save-target.kys"}, {}, pipeEnds[1]);
  ::close(pipeEnds[1]);
  waitForTemporaryFile(child);
  kill(child, SIGKILL);
  finish(child, pipeEnds[0]);
  ASSERT_EQ(run({"large.dxf", "--no-module", "--script", "save-target.kys"}).exitCode, 0);
  EXPECT_TRUE(readFile(s_folder / "target.dxf") == s_new);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A file size limit fails the write as a full disk does; the signal it also raises must not end
// the program before it can say so.
TEST_F(SaveDurability, AFullDiskGivesAClearErrorAndKeepsTheOldFile) {
  for (bool ignored : {true, false}) {
    SCOPED_TRACE(ignored ? "SIGXFSZ ignored" : "SIGXFSZ as the program sets it");
    ChildSetup setup;
    setup.fileSizeLimit = s_new.size() / 2;
    setup.ignoreFileSizeSignal = ignored;
    expectOldFileKept(run({"large.dxf", "--no-module", "--script", "save-target.kys"}, setup), "File too large");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST_F(SaveDurability, AFolderThatCannotBeWrittenGivesAClearErrorAndKeepsTheOldFile) {
  ChildSetup setup;
  // Root writes anywhere; the program then runs as nobody, for whom the folder is read-only.
  setup.asNobody = geteuid() == 0;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // The drawing itself may be written, so that what refuses the save is the folder.
  fs::permissions(s_folder / "target.dxf", fs::perms::others_write | fs::perms::group_write, fs::perm_options::add);
  fs::permissions(s_folder, readOnly);
  Outcome outcome = run({"large.dxf", "--no-module", "--script", "save-target.kys"}, setup);
  fs::permissions(s_folder, fs::perms::owner_write, fs::perm_options::add);
  expectOldFileKept(outcome, "Permission denied");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

}  // namespace
