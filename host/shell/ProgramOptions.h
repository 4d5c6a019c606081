#pragma once

// The command line of kyhost:
//   kyhost [DRAWING] [--script FILE | --serve [--port N]] [--save OUT] [--module PATH | --no-module]
//   kyhost --help | --version

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ky::shell {

// The module beside the program, one named on the command line, or none at all.
enum class ModuleChoice { Beside, Path, None };

// A session, or only the usage or the version printed.
enum class ProgramRequest { Run, Help, Version };

struct ProgramOptions {
  ProgramRequest request = ProgramRequest::Run;
  std::optional<std::string> drawing;
  std::optional<std::string> script;
  std::optional<std::string> save;
  ModuleChoice module = ModuleChoice::Beside;
  std::string modulePath;
  bool serve = false;  // drive the session from a browser page
  std::optional<int> port;
};

// The options, or a message that says what is wrong with the arguments.
std::variant<ProgramOptions, std::string> parseProgramOptions(const std::vector<std::string>& args);

// The one usage line, printed after a wrong argument; the help adds what each part means.
extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace ky::shell
