/*
 * Makes the session token and checks requests against it; refusal tests the host, then the origin,
 * then the token, and the first failure gives the reason.
 */
#include "host/serve/AccessGuard.h"

#include <random>

namespace ky::serve {

std::string newToken() {
  std::random_device source;
  const char* const digits = "0123456789abcdef";
  std::string token;
  // Eight words of eight hexadecimal digits each make the 64.
  for (int i = 0; i < 8; ++i) {
    unsigned int word = source();
    for (int nibble = 0; nibble < 8; ++nibble) token += digits[(word >> (4 * nibble)) & 15u];
  }
  return token;
}

bool sameToken(std::string_view given, std::string_view token) {
  // The length is no secret: every token has the same.
  if (given.size() != token.size() || token.empty()) return false;
  // Differences are collected without an early exit, so the loop runs the full length wherever the
  // texts differ.
  unsigned char differs = 0;
  for (std::size_t i = 0; i < token.size(); ++i) differs |= static_cast<unsigned char>(token[i] ^ given[i]);
  return differs == 0;
}

bool AccessGuard::isOwnHost(std::string_view host) const {
  std::string port = ":" + std::to_string(m_port);
  return host == "127.0.0.1" + port || host == "localhost" + port;
}

std::string AccessGuard::refusal(const RequestFacts& facts) const {
  if (!isOwnHost(facts.host)) return "the Host header does not name this server";
  if (!facts.origin.empty()) {
    std::string_view origin = facts.origin;
    if (!origin.starts_with("http://") || !isOwnHost(origin.substr(7))) return "the request comes from another origin";
  }
  if (!sameToken(facts.token, m_token)) return "the request lacks the session's token";
  return {};
}

}  // namespace ky::serve
