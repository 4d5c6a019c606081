/*
 * Turns the arguments after the program name into a ProgramOptions, or into one message about the
 * first problem found. A single pass collects the values and refuses repeats. Rules between
 * options are checked only after that pass, so the order of the arguments does not matter to them.
 * The port and the module choice stay in local variables until those checks are done.
 */
#include "host/shell/ProgramOptions.h"

namespace ky::shell {

const char* const kUsage =
    "usage: kyhost [DRAWING] [--script FILE | --serve [--port N]] [--save OUT] [--module PATH | --no-module]\n"
    "       kyhost --help | --version\n";

const char* const kHelp =
    "Opens a DXF drawing, loads the attribute editor module and runs session-script lines.\n"
    "\n"
    "  DRAWING         the DXF drawing to open (the built-in sample drawing without one)\n"
    "  --script FILE   read the lines from FILE (without it: from the terminal, or from standard\n"
    "                  input when that is not a terminal)\n"
    "  --serve         show the drawing and the editor in a browser page on this computer\n"
    "  --port N        the port of --serve (a free one without it)\n"
    "  --save OUT      save the drawing to OUT when the script has run without failure\n"
    "  --module PATH   load the module from PATH instead of the one beside the program\n"
    "  --no-module     start without the module\n"
    "  --help          print this help;  --version  print the version\n"
    "\n"
    "At the prompt, 'help' lists the lines and 'quit' ends the session. Exit codes: 0 passed,\n"
    "1 an assertion failed, 2 a script error, 3 the host was aborted. The language is described\n"
    "in docs/scripting.md.\n";

namespace {

// Takes the value of an option that needs one; false when the arguments end first.
bool takeValue(const std::vector<std::string>& args, size_t& i, std::optional<std::string>& out) {
  // A filled `out` means the option was given before, so a repeat is refused too. The value is
  // taken as it stands, even with a leading dash, and moving `i` keeps the caller's loop from
  // reading it again as an argument.
  if (i + 1 >= args.size() || out) return false;
  out = args[++i];
  return true;
}

std::optional<int> portNumber(const std::string& text) {
  // At most five digits reach stoi, so the largest input is 99999 and cannot overflow an int.
  // Signs and spaces are refused here; 65536 gets through and fails the range test below, while
  // 00080 gives 80.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int port = std::stoi(text);
  return port >= 1 && port <= 65535 ? std::optional(port) : std::nullopt;
}

}  // namespace

std::variant<ProgramOptions, std::string> parseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptions options;
  std::optional<std::string> module;
  bool noModule = false;
  std::optional<std::string> port;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later wrong argument still gives a message; of --help and
      // --version the last one wins.
      options.request = ProgramRequest::Help;
    } else if (arg == "--version") {
      options.request = ProgramRequest::Version;
    } else if (arg == "--script") {
      ok = takeValue(args, i, options.script);
    } else if (arg == "--save") {
      ok = takeValue(args, i, options.save);
    } else if (arg == "--module") {
      ok = takeValue(args, i, module);
    } else if (arg == "--serve") {
      ok = !options.serve;
      options.serve = true;
    } else if (arg == "--port") {
      ok = takeValue(args, i, port);
    } else if (arg == "--no-module") {
      ok = !noModule;
      noModule = true;
    } else if (arg.starts_with("-") && arg != "-") {
      return "unknown option " + arg;
    } else if (!options.drawing) {
      options.drawing = arg;
    } else {
      return "a second drawing " + arg + " (kyhost opens one)";
    }
    // `arg` was bound before takeValue moved `i`, so the message names the option and not its
    // value.
    if (!ok) return arg + " needs one value and may be given once";
  }
  if (module && noModule) return "--module and --no-module exclude each other";
  if (options.serve && options.script) return "--serve and --script exclude each other";
  if (port && !options.serve) return "--port goes with --serve";
  if (port && !(options.port = portNumber(*port))) return "--port needs a port number from 1 to 65535";
  if (module) {
    options.module = ModuleChoice::Path;
    options.modulePath = *module;
  } else if (noModule) {
    options.module = ModuleChoice::None;
  }
  return options;
}

}  // namespace ky::shell
