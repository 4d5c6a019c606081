/*
 * Checks how a command stack finds, runs, refuses and removes commands that carry a global and a
 * local name. Each test builds its own stack, so names registered in one cannot clash with those
 * of another. What they share is the counter g_runs, which countRun raises and the first test
 * resets before each run. otherCommand fills in where a function is required but is not expected
 * to run.
 */
#include "host/rx/KyEdCommandStack.h"

#include <gtest/gtest.h>

namespace {

int g_runs = 0;
void countRun() { ++g_runs; }
void otherCommand() {}

TEST(KyEdCommandStackTest, CommandIsFoundAndRunByEitherName) {
  KyEdCommandStack stack;
  KyEdCommand* added = nullptr;
  ASSERT_TRUE(stack.addCommand(u"GROUP", u"EATTEDIT", u"ATTEDITLOCAL", KYRX_CMD_USEPICKSET, countRun, nullptr, -1,
                               nullptr, &added));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->commandFlags(), KYRX_CMD_USEPICKSET);

  struct Case {
    const KyChar* typed;
    bool found;
  };
  // Case is ignored but the whole name must match, so EATTEDI finds nothing. A leading underscore
  // goes with the global name only: _EATTEDIT is found, _ATTEDITLOCAL is not.
  const Case cases[] = {
      {u"EATTEDIT", true},     {u"eattedit", true},       {u"_EATTEDIT", true}, {u"ATTEDITLOCAL", true},
      {u"AttEditLocal", true}, {u"_ATTEDITLOCAL", false}, {u"EATTEDI", false},  {u"", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    // added is known to be non-null here, so a failed lookup compares unequal and one expression
    // covers hits and misses.
    EXPECT_EQ(stack.lookupCmd(c.typed) == added, c.found);
    g_runs = 0;
    EXPECT_EQ(stack.runCommand(c.typed), c.found);
    EXPECT_EQ(g_runs, c.found ? 1 : 0);
  }
  EXPECT_EQ(stack.lookupGlobalCmd(u"ATTEDITLOCAL"), nullptr);
  EXPECT_EQ(stack.lookupLocalCmd(u"EATTEDIT"), nullptr);
}

TEST(KyEdCommandStackTest, RefusesIncompleteAndClashingCommands) {
  KyEdCommandStack stack;
  ASSERT_TRUE(stack.addCommand(u"G1", u"ONE", u"EINS", 0, countRun));
  // Each of these two calls brings one new name and one that differs from a taken name only in
  // case, so a single clash is enough for refusal.
  EXPECT_FALSE(stack.addCommand(u"G2", u"one", u"UNO", 0, otherCommand)) << "global name taken";
  EXPECT_FALSE(stack.addCommand(u"G2", u"UNO", u"eins", 0, otherCommand)) << "local name taken";
  EXPECT_FALSE(stack.addCommand(u"", u"TWO", u"ZWEI", 0, otherCommand));
  EXPECT_FALSE(stack.addCommand(u"G2", nullptr, u"ZWEI", 0, otherCommand));
  EXPECT_FALSE(stack.addCommand(u"G2", u"TWO", u"ZWEI", 0, nullptr));
  // TWO was part of refused calls above; that it can be added now shows that a refusal leaves no
  // name behind.
  ASSERT_TRUE(stack.addCommand(u"G2", u"TWO", nullptr, 0, otherCommand));
  EXPECT_EQ(stack.lookupLocalCmd(u"TWO"), stack.lookupGlobalCmd(u"TWO")) << "no local name: the global one";
}

TEST(KyEdCommandStackTest, RemovingAGroupRemovesExactlyItsCommands) {
  KyEdCommandStack stack;
  ASSERT_TRUE(stack.addCommand(u"A", u"A1", u"LA1", 0, countRun));
  ASSERT_TRUE(stack.addCommand(u"B", u"B1", u"LB1", 0, countRun));
  // Added after B1, so the commands of group A are not neighbours when the group is removed.
  ASSERT_TRUE(stack.addCommand(u"A", u"A2", u"LA2", 0, countRun));

  EXPECT_TRUE(stack.removeGroup(u"A"));
  EXPECT_FALSE(stack.removeGroup(u"A"));
  EXPECT_EQ(stack.lookupCmd(u"A1"), nullptr);
  EXPECT_EQ(stack.lookupCmd(u"LA2"), nullptr);
  ASSERT_NE(stack.lookupCmd(u"LB1"), nullptr);
  EXPECT_TRUE(stack.addCommand(u"C", u"A1", u"LA1", 0, countRun)) << "removed names are free again";
}

}  // namespace
