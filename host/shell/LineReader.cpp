#include "host/shell/LineReader.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef KY_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace ky::shell {
namespace {

const char* promptFor(std::optional<Waiting> waiting) {
  if (!waiting) return "kyhost> ";
  switch (*waiting) {
    case Waiting::Dialog:
      return "dialog> ";
    case Waiting::MessageBox:
      return "answer> ";
    case Waiting::Pick:
      return "pick> ";
    case Waiting::MTextEditor:
      return "mtext> ";
  }
  return "> ";
}

}  // namespace

std::optional<std::string> StreamLineReader::readLine(std::optional<Waiting>) {
  std::string line;
  if (!std::getline(m_in, line)) return std::nullopt;
  if (++m_line == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string StreamLineReader::origin() const { return m_name + ":" + std::to_string(m_line); }

#ifdef KY_HAVE_READLINE
std::optional<std::string> TerminalLineReader::readLine(std::optional<Waiting> waiting) {
  char* raw = readline(promptFor(waiting));
  if (!raw) return std::nullopt;
  std::string line(raw);
  std::free(raw);
  ++m_line;
  if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
  return line;
}
#else
std::optional<std::string> TerminalLineReader::readLine(std::optional<Waiting> waiting) {
  std::cout << promptFor(waiting) << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  ++m_line;
  return line;
}
#endif

std::string TerminalLineReader::origin() const { return "terminal:" + std::to_string(m_line); }

}  // namespace ky::shell
