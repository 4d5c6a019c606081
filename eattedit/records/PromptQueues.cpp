/*
 * Keeps a first-in, first-out queue for each tag; a used-up queue stays in the map, so TakeFirst
 * tests for an empty queue as well as for an unknown tag.
 */
#include "eattedit/records/PromptQueues.h"

void CPromptQueues::Append(const KyChar* tag, const KyChar* prompt) {
  m_queues[KyString(tag)].push_back(CString(prompt));
}

bool CPromptQueues::TakeFirst(const KyChar* tag, CString& prompt) {
  auto found = m_queues.find(KyString(tag));
  if (found == m_queues.end() || found->second.empty()) return false;
  prompt = found->second.front();
  found->second.pop_front();
  return true;
}
