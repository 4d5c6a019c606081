// kyhost: opens a drawing, loads the module and runs session-script lines from a file, from a
// pipe or from a person at the terminal. Exit codes: 0 passed, 1 an assertion failed, 2 a script
// error, 3 the host aborted (kyrx_abort ends the process itself).

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "host/ed/EditorTranscript.h"
#include "host/serve/ServeSession.h"
#include "host/shell/ConsoleEcho.h"
#include "host/shell/HostBinding.h"
#include "host/shell/ProgramOptions.h"
#include "host/shell/ScriptRunner.h"
#include "host/win/Clock.h"

namespace {

using namespace ky::shell;

constexpr int kScriptErrorExit = 2;
const char* const kModuleFile = "KyEAttedit.so";

std::string besideProgram(const char* file) {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path(file) : program.parent_path() / file).string();
}

int exitCode(RunStatus status) {
  switch (status) {
    case RunStatus::Passed:
      return 0;
    case RunStatus::AssertionFailed:
      return 1;
    case RunStatus::ScriptError:
      return kScriptErrorExit;
  }
  return kScriptErrorExit;
}

// Opens the drawing and the module the command line names; false after saying what failed.
bool prepare(const ProgramOptions& options, HostBinding& host) {
  Problem problem = options.drawing ? host.openDrawing(*options.drawing) : host.openSample();
  if (!problem.empty()) {
    std::cerr << "kyhost: cannot open " << options.drawing.value_or("the sample drawing") << "; expected " << problem
              << "\n";
    return false;
  }
  if (options.module == ModuleChoice::None) return true;
  problem = host.loadModule(options.module == ModuleChoice::Path ? options.modulePath : "");
  if (!problem.empty()) std::cerr << "kyhost: cannot load the module; expected " << problem << "\n";
  return problem.empty();
}

// A person types the lines at a terminal; a script or a pipe brings them.
bool personAtTerminal(const ProgramOptions& options) { return !options.script && isatty(STDIN_FILENO); }

RunStatus runLines(const ProgramOptions& options, HostBinding& host) {
  std::unique_ptr<std::ifstream> file;
  std::unique_ptr<LineReader> reader;
  bool person = personAtTerminal(options);
  if (options.script) {
    // A folder opens as a file whose reads fail, which would pass for an empty script.
    std::error_code error;
    if (!std::filesystem::is_directory(*options.script, error)) file = std::make_unique<std::ifstream>(*options.script);
    if (!file || !*file) {
      std::cerr << "kyhost: cannot read the script " << *options.script << "\n";
      return RunStatus::ScriptError;
    }
    reader = std::make_unique<StreamLineReader>(*file, *options.script);
  } else if (person) {
    reader = std::make_unique<TerminalLineReader>();
  } else {
    reader = std::make_unique<StreamLineReader>(std::cin, "<stdin>");
  }
  // A person waits in real time; a script's time moves only with its wait lines.
  ky::win::RealClock realClock;
  if (person) ky::win::setClock(&realClock);
  ScriptRunner runner(*reader, host, std::cout, std::cerr, person ? OnFailure::Continue : OnFailure::Stop,
                      person ? Echo::None : Echo::Lines);
  if (person) runner.setUnsavedChanges(UnsavedChanges::Ask);
  ky::setCurrentInputSource(&runner);
  RunStatus status = runner.run();
  ky::setCurrentInputSource(nullptr);
  ky::win::setClock(nullptr);
  return status;
}

// The page works in the drawing's folder (the current one for the sample drawing).
ky::serve::ServeOptions serveOptions(const ProgramOptions& options) {
  std::error_code error;
  std::filesystem::path folder = options.drawing ? std::filesystem::absolute(*options.drawing, error).parent_path()
                                                 : std::filesystem::current_path(error);
  return {folder, options.port};
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* message = std::get_if<std::string>(&parsed)) {
    std::cerr << "kyhost: " << *message << "\n" << kUsage;
    return kScriptErrorExit;
  }
  const ProgramOptions& options = std::get<ProgramOptions>(parsed);
  switch (options.request) {
    case ProgramRequest::Help:
      std::cout << kUsage << "\n" << kHelp;
      return 0;
    case ProgramRequest::Version:
      std::cout << "kyhost " << KY_VERSION << "\n";
      return 0;
    case ProgramRequest::Run:
      break;
  }
  // Past a file size limit a write then fails with EFBIG, which a save reports, instead of the
  // signal ending the program halfway.
  signal(SIGXFSZ, SIG_IGN);
  // A drawing is read on several threads, and each time one of them grows its heap, the system
  // holds up the others' page faults: heaps grow in big steps instead, a thread's heap (64 MB at
  // most) at once. What is not touched costs no memory.
  mallopt(M_TOP_PAD, 64 << 20);
  ConsoleEcho echo(std::cout);
  ky::ed::editorTranscript().setEcho(&echo);
  HostBinding host(besideProgram(kModuleFile));
  if (personAtTerminal(options)) host.compareDrawingContents();
  if (!prepare(options, host)) return kScriptErrorExit;
  RunStatus status = options.serve ? ky::serve::runServe(serveOptions(options), host, echo) : runLines(options, host);
  if (status == RunStatus::Passed && options.save) {
    Problem problem = host.saveDrawing(*options.save, SaveAs::AsRead);
    if (!problem.empty()) {
      std::cerr << "kyhost: cannot save " << *options.save << "; expected " << problem << "\n";
      return kScriptErrorExit;
    }
  }
  ky::ed::editorTranscript().setEcho(nullptr);
  return exitCode(status);
}
