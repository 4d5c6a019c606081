#pragma once

// Who may talk to the page's server: only the page it handed out. The server listens on the
// loopback address only; every request must carry the session's random token, name the server
// itself in its Host header (a page of another site that re-points its own name at the
// loopback address, DNS rebinding, names another host) and come from no other origin.

#include <string>
#include <string_view>

namespace ky::serve {

// 64 hexadecimal digits (256 bits) from the system's random source.
std::string newToken();

// Compares in a time that does not depend on where the texts differ.
bool sameToken(std::string_view given, std::string_view token);

struct RequestFacts {
  std::string host;    // the Host header
  std::string origin;  // the Origin header, empty when the request has none
  std::string token;   // from the X-Ky-Token header, or from the query for the page itself
};

class AccessGuard {
 public:
  AccessGuard(std::string token, int port) : m_token(std::move(token)), m_port(port) {}

  // Empty when the request may be answered, else why it is refused.
  std::string refusal(const RequestFacts& facts) const;
  const std::string& token() const { return m_token; }

 private:
  bool isOwnHost(std::string_view host) const;

  std::string m_token;
  int m_port;
};

}  // namespace ky::serve
