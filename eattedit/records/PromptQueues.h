#pragma once

// The prompts of a block definition's attribute definitions, queued per tag in the
// definition's order, so that the k-th attribute with a tag gets the k-th prompt of that tag.
// Tags are ordered and matched by the host string comparison, so case counts.

#include <deque>
#include <map>

#include "host/db/KyString.h"
#include "host/win/CString.h"

class CPromptQueues {
 public:
  // Appends a copy of `prompt` to the queue of `tag`, creating the queue when the tag is new.
  void Append(const KyChar* tag, const KyChar* prompt);
  // Takes the first prompt queued for `tag` into `prompt`; false, leaving `prompt` as it is,
  // when the tag has no queue or its queue is used up.
  bool TakeFirst(const KyChar* tag, CString& prompt);

 private:
  struct HostOrder {
    bool operator()(const KyString& a, const KyString& b) const { return a.compare(b) < 0; }
  };
  std::map<KyString, std::deque<CString>, HostOrder> m_queues;
};
