#include "host/shell/ProgramOptions.h"

namespace ky::shell {

const char* const kUsage =
    "usage: kyhost [DRAWING] [--script FILE | --serve [--port N]] [--save OUT] [--module PATH | --no-module]\n";

namespace {

// Takes the value of an option that needs one; false when the arguments end first.
bool takeValue(const std::vector<std::string>& args, size_t& i, std::optional<std::string>& out) {
  if (i + 1 >= args.size() || out) return false;
  out = args[++i];
  return true;
}

std::optional<int> portNumber(const std::string& text) {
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
    if (arg == "--script") {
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
