/*
 * Appends prompts under tags and takes them back one at a time, checking that each tag has its own
 * queue and that a take from an empty or unknown tag leaves the caller's string as it was.
 */
#include "records/PromptQueues.h"

#include <gtest/gtest.h>

namespace {

std::u16string Take(CPromptQueues& queues, const KyChar* tag) {
  // The preset text makes a take that finds no prompt visible.
  CString prompt(u"unchanged");
  queues.TakeFirst(tag, prompt);
  return prompt.str();
}

TEST(PromptQueuesTest, EachTagGivesItsPromptsFirstInFirstOut) {
  CPromptQueues queues;
  queues.Append(u"A", u"P1");
  queues.Append(u"B", u"PB");
  queues.Append(u"A", u"P2");
  EXPECT_EQ(Take(queues, u"A"), u"P1");
  EXPECT_EQ(Take(queues, u"A"), u"P2");
  EXPECT_EQ(Take(queues, u"A"), u"unchanged");
  EXPECT_EQ(Take(queues, u"B"), u"PB");
}

TEST(PromptQueuesTest, TagsMatchExactlyWithCase) {
  CPromptQueues queues;
  queues.Append(u"Tag", u"Mixed");
  queues.Append(u"TAG", u"Upper");
  EXPECT_EQ(Take(queues, u"tag"), u"unchanged");
  EXPECT_EQ(Take(queues, u"TAG"), u"Upper");
  EXPECT_EQ(Take(queues, u"Tag"), u"Mixed");
  EXPECT_EQ(Take(queues, u""), u"unchanged");
}

}  // namespace
