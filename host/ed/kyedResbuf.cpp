/*
 * Builds and releases result lists from calloc'ed nodes and malloc'ed strings, so that kyedRelRb
 * can return both with free.
 */
#include "host/ed/kyedResbuf.h"

#include <cstdlib>
#include <cstring>

resbuf* kyutNewRb(int type) {
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  rb->restype = static_cast<short>(type);
  return rb;
}

bool kyutRbHoldsString(int type) {
  return type == RTSTR || (type >= 0 && type <= 9) || (type >= 100 && type <= 109) || (type >= 300 && type <= 309) ||
         (type >= 410 && type <= 419) || (type >= 1000 && type <= 1009);
}

int kyedRelRb(resbuf* rb) {
  while (rb != nullptr) {
    // Read before the node is freed, since the link lives inside it.
    resbuf* next = rb->rbnext;
    // The type alone tells whether the union holds a pointer, so restype and resval must be
    // changed together.
    if (kyutRbHoldsString(rb->restype)) std::free(rb->resval.rstring);
    std::free(rb);
    rb = next;
  }
  return RTNORM;
}

namespace ky::ed {

KyChar* newRbString(std::u16string_view source) {
  auto* copy = static_cast<KyChar*>(std::malloc((source.size() + 1) * sizeof(KyChar)));
  std::memcpy(copy, source.data(), source.size() * sizeof(KyChar));
  copy[source.size()] = u'\0';
  return copy;
}

}  // namespace ky::ed
