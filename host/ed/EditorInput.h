#pragma once

// The editor services' questions to the input source (host/win/InputSource.h).

#include <initializer_list>
#include <optional>
#include <string_view>

#include "host/win/InputSource.h"

namespace ky::ed {

// Asks the current input source for an answer to `waiting`. No source, no answer, or an answer
// of a kind not in `accepted` (which the source is told is unusable, with `expected`) all come
// back as none, which the caller treats as a cancel; a source that asks again after an unusable
// answer is asked again instead.
std::optional<UserAction> askInput(Waiting waiting, std::initializer_list<ActionKind> accepted,
                                   std::string_view expected);

// Tells the source that the answer it gave, though of the right kind, cannot be used; true when
// the source then asks again (a person who can correct it).
bool refuseInput(const UserAction& action, Waiting waiting, std::string_view expected);

}  // namespace ky::ed
