/*
 * Checks that a guard built from a token and a port lets a request through only when its Host,
 * Origin and token all fit. refusal returns an empty string for an allowed request. newToken
 * supplies the tokens, each 64 lowercase hex digits long.
 */
#include "host/serve/AccessGuard.h"

#include <gtest/gtest.h>

namespace ky::serve {
namespace {

TEST(AccessGuard, AnswersOnlyItsOwnPage) {
  const std::string token = newToken();
  AccessGuard guard(token, 8123);
  // The facts are Host, Origin and token, in that order. An empty Origin is accepted, an empty
  // Host is not, and a given Origin must match in scheme and port too. The token that is one digit
  // off changes the last digit, index 63: a 0 becomes 1 and anything else becomes 0, so it differs
  // from the real one whatever was drawn.
  static const struct {
    const char* what;
    RequestFacts facts;
    bool allowed;
  } kCases[] = {
      {"own host and token", {"127.0.0.1:8123", "", token}, true},
      {"localhost", {"localhost:8123", "http://localhost:8123", token}, true},
      {"own origin", {"127.0.0.1:8123", "http://127.0.0.1:8123", token}, true},
      {"no token", {"127.0.0.1:8123", "", ""}, false},
      {"a token one digit off", {"127.0.0.1:8123", "", token.substr(0, 63) + (token[63] == '0' ? "1" : "0")}, false},
      {"a prefix of the token", {"127.0.0.1:8123", "", token.substr(0, 10)}, false},
      {"a rebound name", {"attacker.example:8123", "", token}, false},
      {"no Host", {"", "", token}, false},
      {"another port", {"127.0.0.1:8124", "", token}, false},
      {"another origin", {"127.0.0.1:8123", "http://attacker.example", token}, false},
      {"an origin on another port", {"127.0.0.1:8123", "http://127.0.0.1:9999", token}, false},
      {"a secure origin of another kind", {"127.0.0.1:8123", "https://127.0.0.1:8123", token}, false},
  };
  for (const auto& c : kCases) EXPECT_EQ(guard.refusal(c.facts).empty(), c.allowed) << c.what;
}

TEST(AccessGuard, TokensAreLongAndDiffer) {
  std::string first = newToken(), second = newToken();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace ky::serve
