#include "host/shell/LineReader.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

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

// The terminal's line in progress. Readline's callback interface keeps what is typed across
// reads, so that the program can run its timers while a person types; there is one terminal.
struct Typing {
  bool prompting = false;
  bool complete = false;
  std::optional<std::string> line;  // nothing at the end of the input
  std::string prompt;
};

Typing& typing() {
  static Typing state;
  return state;
}

void stopPrompting() {
  Typing& state = typing();
  if (!state.prompting) return;
  rl_callback_handler_remove();
  state.prompting = false;
}

void lineTyped(char* raw) {
  Typing& state = typing();
  state.complete = true;
  state.line = raw ? std::optional<std::string>(raw) : std::nullopt;
  std::free(raw);
  stopPrompting();
}

void prompt(const char* text) {
  Typing& state = typing();
  if (state.prompting && state.prompt == text) return;
  state.prompt = text;
  if (state.prompting) {
    rl_set_prompt(text);
    rl_forced_update_display();
    return;
  }
  rl_callback_handler_install(text, lineTyped);
  state.prompting = true;
}

// Feeds typed characters to readline until a line or the end is complete; with a time, gives
// up when it passes first.
bool readUntilComplete(std::optional<Waiting> waiting, std::optional<int> milliseconds) {
  using Clock = std::chrono::steady_clock;
  Typing& state = typing();
  if (state.complete) return true;
  prompt(promptFor(waiting));
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds.value_or(0));
  while (!state.complete) {
    int timeout = -1;
    if (milliseconds) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      timeout = static_cast<int>(left);
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, timeout);
    if (ready < 0 && errno != EINTR) lineTyped(nullptr);
    if (ready > 0) rl_callback_read_char();
  }
  return true;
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

// The terminal is given back as it was however the program ends, kyrx_abort included.
TerminalLineReader::TerminalLineReader() { std::atexit(stopPrompting); }

TerminalLineReader::~TerminalLineReader() { stopPrompting(); }

std::optional<std::string> TerminalLineReader::readLine(std::optional<Waiting> waiting) {
  readUntilComplete(waiting, std::nullopt);
  Typing& state = typing();
  state.complete = false;
  std::optional<std::string> line = std::move(state.line);
  if (!line) {
    std::cout << std::endl;
    return std::nullopt;
  }
  ++m_line;
  if (line->find_first_not_of(" \t") != std::string::npos) add_history(line->c_str());
  return line;
}

bool TerminalLineReader::lineWithin(std::optional<Waiting> waiting, int milliseconds) {
  return readUntilComplete(waiting, milliseconds);
}

std::string TerminalLineReader::origin() const { return "terminal:" + std::to_string(m_line); }

}  // namespace ky::shell
