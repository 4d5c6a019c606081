/*
 * Checks that CPromptQueues hands out prompts first in, first out for each tag, and each prompt
 * once. A case appends all its pairs to a fresh object and then takes in the listed order, so what
 * a take should give depends on the takes before it.
 */
#include "eattedit/records/PromptQueues.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TagAndText = std::pair<const KyChar*, const KyChar*>;

struct QueueCase {
  const char* name;
  std::vector<TagAndText> appended;
  std::vector<TagAndText> taken;  // tag, and the prompt it gives ("-" when none)
};

void PrintTo(const QueueCase& value, std::ostream* pStream) { *pStream << value.name; }

const QueueCase kQueueCases[] = {
    {"FirstInFirstOutPerTag",
     {{u"A", u"P1"}, {u"B", u"PB"}, {u"A", u"P2"}},
     {{u"A", u"P1"}, {u"A", u"P2"}, {u"A", u"-"}, {u"B", u"PB"}}},
    {"TagsMatchExactlyWithCase",
     {{u"Tag", u"Mixed"}, {u"TAG", u"Upper"}},
     {{u"tag", u"-"}, {u"TAG", u"Upper"}, {u"Tag", u"Mixed"}, {u"", u"-"}}},
};

class PromptQueuesTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(PromptQueuesTest, GivesPromptsInQueueOrder) {
  CPromptQueues queues;
  for (const auto& [tag, prompt] : GetParam().appended) queues.Append(tag, prompt);
  for (const auto& [tag, expected] : GetParam().taken) {
    // The preset dash shows whether TakeFirst touched the text: on a miss it must return false and
    // leave the dash, as in the third take of A, after P1 and P2 are gone.
    CString prompt(u"-");
    EXPECT_EQ(queues.TakeFirst(tag, prompt), std::u16string(expected) != u"-");
    EXPECT_EQ(prompt.str(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptQueuesTest, ::testing::ValuesIn(kQueueCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
