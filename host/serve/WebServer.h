#pragma once

// The page's web server: listens on 127.0.0.1 only, on the given port or a free one, answers
// only requests that pass the access guard, and serves the page and its API on threads of its
// own; all work on the host goes through the mailbox to the program's thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/serve/PageLineReader.h"
#include "host/serve/PageMailbox.h"
#include "host/serve/PageState.h"

namespace ky::serve {

struct ServerParts {
  PageMailbox& mailbox;
  PageState& state;
  PageLineReader& reader;
  std::filesystem::path folder;  // the drawing's folder: the only place the page reads and writes
};

class WebServer {
 public:
  explicit WebServer(ServerParts parts);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Starts listening; empty when it listens, else what went wrong.
  std::string start(std::optional<int> port);
  void stop();

  int port() const;
  const std::string& token() const;
  // The page's address with the token, for a person to open.
  std::string address() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace ky::serve
