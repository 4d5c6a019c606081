#include "host/serve/WebServer.h"

#include <thread>

#include "host/serve/AccessGuard.h"
#include "host/serve/WebRoutes.h"

namespace ky::serve {
namespace {

const char* const kLoopback = "127.0.0.1";
// Request bodies are small JSON objects; anything larger is refused unread.
constexpr std::size_t kLargestRequest = 64 * 1024;
constexpr time_t kSocketTimeoutSeconds = 30;
// An idle connection of the page is closed soon, so that the end of the session does not wait for
// the page's browser to give it up.
constexpr time_t kIdleConnectionSeconds = 1;

}  // namespace

struct WebServer::Impl {
  explicit Impl(ServerParts parts) : parts(std::move(parts)) {}

  ServerParts parts;
  httplib::Server server;
  std::unique_ptr<AccessGuard> guard;
  std::thread listener;
  int port = 0;
};

WebServer::WebServer(ServerParts parts) : m_impl(std::make_unique<Impl>(std::move(parts))) {}

WebServer::~WebServer() { stop(); }

std::string WebServer::start(std::optional<int> port) {
  httplib::Server& server = m_impl->server;
  server.set_payload_max_length(kLargestRequest);
  server.set_read_timeout(kSocketTimeoutSeconds, 0);
  server.set_write_timeout(kSocketTimeoutSeconds, 0);
  server.set_keep_alive_timeout(kIdleConnectionSeconds);
  if (port) {
    if (!server.bind_to_port(kLoopback, *port)) return "a free port (" + std::to_string(*port) + " is taken)";
    m_impl->port = *port;
  } else {
    m_impl->port = server.bind_to_any_port(kLoopback);
    if (m_impl->port <= 0) return "a free port on 127.0.0.1";
  }
  m_impl->guard = std::make_unique<AccessGuard>(newToken(), m_impl->port);
  installRoutes(server, m_impl->parts, *m_impl->guard);
  m_impl->listener = std::thread([&server] { server.listen_after_bind(); });
  return {};
}

void WebServer::stop() {
  // There is no thread to join before a successful start or after an earlier stop, so the
  // destructor may call this again.
  if (!m_impl->listener.joinable()) return;
  m_impl->server.stop();
  m_impl->listener.join();
}

int WebServer::port() const { return m_impl->port; }

const std::string& WebServer::token() const { return m_impl->guard->token(); }

std::string WebServer::address() const {
  return "http://127.0.0.1:" + std::to_string(m_impl->port) + "/?token=" + token();
}

}  // namespace ky::serve
