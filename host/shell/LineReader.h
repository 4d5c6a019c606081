#pragma once

// Where script lines come from: a file or a pipe, or a person at a terminal.

#include <istream>
#include <optional>
#include <string>

#include "host/win/InputSource.h"

namespace ky::shell {

class LineReader {
 public:
  virtual ~LineReader() = default;

  // The next line, or nothing at the end. `waiting` is what the program waits for (nothing when
  // it is idle), so that a person can be told.
  virtual std::optional<std::string> readLine(std::optional<Waiting> waiting) = 0;

  // Whether a line (or the end) can be read before `milliseconds` pass, so that a timer can
  // fire while a person is still typing. A file or a pipe has its lines at hand.
  virtual bool lineWithin(std::optional<Waiting>, int milliseconds) {
    (void)milliseconds;
    return true;
  }

  // "file:line" of the line read last, for messages.
  virtual std::string origin() const = 0;
};

class StreamLineReader final : public LineReader {
 public:
  StreamLineReader(std::istream& in, std::string name) : m_in(in), m_name(std::move(name)) {}

  std::optional<std::string> readLine(std::optional<Waiting> waiting) override;
  std::string origin() const override;

 private:
  std::istream& m_in;
  std::string m_name;
  int m_line = 0;
};

// A prompt that says what waits, line editing and a history of the lines typed. The end of the
// input (Ctrl-D) ends one read only: a person may go on typing after it.
class TerminalLineReader final : public LineReader {
 public:
  TerminalLineReader();
  ~TerminalLineReader() override;
  TerminalLineReader(const TerminalLineReader&) = delete;
  TerminalLineReader& operator=(const TerminalLineReader&) = delete;

  std::optional<std::string> readLine(std::optional<Waiting> waiting) override;
  bool lineWithin(std::optional<Waiting> waiting, int milliseconds) override;
  std::string origin() const override;

 private:
  int m_line = 0;
};

}  // namespace ky::shell
