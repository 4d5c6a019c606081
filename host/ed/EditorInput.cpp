/*
 * Puts the editor's questions to the current input source and decides whether an unsuitable answer
 * ends the question or leads to another try. Both functions report the bad answer before asking
 * whether the source will try again.
 */
#include "host/ed/EditorInput.h"

#include <algorithm>

namespace ky::ed {

std::optional<UserAction> askInput(Waiting waiting, std::initializer_list<ActionKind> accepted,
                                   std::string_view expected) {
  InputSource* source = currentInputSource();
  for (;;) {
    std::optional<UserAction> action = source != nullptr ? source->next(waiting) : std::nullopt;
    // Having no answer also ends the loop, so a missing source or a cancel is never reported as
    // unusable.
    if (!action || std::find(accepted.begin(), accepted.end(), action->kind) != accepted.end()) return action;
    source->unusable(*action, waiting, expected);
    if (!source->asksAgainAfterUnusable()) return std::nullopt;
  }
}

bool refuseInput(const UserAction& action, Waiting waiting, std::string_view expected) {
  InputSource* source = currentInputSource();
  if (source == nullptr) return false;
  source->unusable(action, waiting, expected);
  return source->asksAgainAfterUnusable();
}

}  // namespace ky::ed
