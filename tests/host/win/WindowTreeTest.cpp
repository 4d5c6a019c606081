/*
 * Checks how windows are linked: the order of siblings, the difference between a parent and an
 * owner, and which descendants an enumeration visits. The fixture builds one small tree for each
 * test in its member initializers and takes it down through the root. The enumeration tests hand a
 * Visit through LPARAM to the record callback, which collects handles and can end the walk or
 * destroy a window in the middle of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/win/WinControls.h"
#include "host/win/Window.h"

namespace ky::win::test {
namespace {

// The menu argument carries the control id of a child window, which is why the integer is cast to
// HMENU.
HWND create(DWORD style, HWND parent, int id = 0) {
  HMENU menu = reinterpret_cast<HMENU>(static_cast<intptr_t>(id));
  return CreateWindowEx(0, WC_STATIC, u"", style, 0, 0, 10, 10, parent, menu, nullptr, nullptr);
}

// A pop-up with three children (the middle one with two of its own), an owned pop-up and an
// owned overlapped window.
class WindowTreeTest : public ::testing::Test {
 protected:
  void TearDown() override { DestroyWindow(m_top); }

  // Members are initialized in declaration order, so a parent must stand above its children, and
  // the order of m_a, m_b and m_c is the sibling order the tests expect.
  HWND m_top = create(WS_POPUP, nullptr);
  HWND m_a = create(WS_CHILD, m_top, 1);
  HWND m_b = create(WS_CHILD, m_top, 2);
  HWND m_b1 = create(WS_CHILD, m_b, 21);
  HWND m_b2 = create(WS_CHILD, m_b, 22);
  HWND m_c = create(WS_CHILD, m_top, 3);
  HWND m_ownedPopup = create(WS_POPUP, m_top);
  HWND m_ownedOverlapped = create(WS_OVERLAPPED, m_top);
};

TEST_F(WindowTreeTest, GetWindowWalksSiblingsInCreationOrder) {
  struct Case {
    HWND from;
    UINT command;
    HWND expected;
  };
  const Case cases[] = {
      {m_top, GW_CHILD, m_a},  {m_a, GW_HWNDNEXT, m_b},      {m_b, GW_HWNDNEXT, m_c},    {m_c, GW_HWNDNEXT, nullptr},
      {m_c, GW_HWNDPREV, m_b}, {m_a, GW_HWNDPREV, nullptr},  {m_b, GW_HWNDFIRST, m_a},   {m_b, GW_HWNDLAST, m_c},
      {m_b, GW_CHILD, m_b1},   {m_b1, GW_HWNDNEXT, m_b2},    {m_b2, GW_HWNDFIRST, m_b1}, {m_a, GW_CHILD, nullptr},
      {m_b, 99, nullptr},      {nullptr, GW_CHILD, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(GetWindow(c.from, c.command), c.expected) << "command " << c.command;
  EXPECT_EQ(GetNextWindow(m_a, GW_HWNDNEXT), m_b);
  EXPECT_EQ(GetNextWindow(m_b, GW_HWNDPREV), m_a);
}

TEST_F(WindowTreeTest, ParentIsAChildsParentOrAPopupsOwner) {
  EXPECT_EQ(GetParent(m_b1), m_b);
  EXPECT_EQ(GetParent(m_ownedPopup), m_top);
  EXPECT_EQ(GetParent(m_ownedOverlapped), nullptr);
  EXPECT_EQ(GetParent(m_top), nullptr);
  EXPECT_EQ(GetWindow(m_ownedOverlapped, GW_OWNER), m_top);
  EXPECT_EQ(GetWindow(m_ownedPopup, GW_OWNER), m_top);
  EXPECT_EQ(GetWindow(m_b1, GW_OWNER), nullptr);
}

struct Visit {
  std::vector<HWND> seen;
  HWND stopAt = nullptr;
  HWND destroyOnFirst = nullptr;
};

BOOL CALLBACK record(HWND hwnd, LPARAM lParam) {
  auto& visit = *reinterpret_cast<Visit*>(lParam);
  // The destruction happens inside the first call, when the walk has already begun.
  if (visit.seen.empty() && visit.destroyOnFirst) DestroyWindow(visit.destroyOnFirst);
  visit.seen.push_back(hwnd);
  return hwnd != visit.stopAt;
}

std::vector<HWND> enumerate(HWND parent, HWND stopAt = nullptr, HWND destroyOnFirst = nullptr) {
  Visit visit;
  visit.stopAt = stopAt;
  visit.destroyOnFirst = destroyOnFirst;
  // Success is expected even when the callback ends the walk early.
  EXPECT_TRUE(EnumChildWindows(parent, record, reinterpret_cast<LPARAM>(&visit)));
  return visit.seen;
}

TEST_F(WindowTreeTest, EnumChildWindowsVisitsDescendantsDepthFirstUntilTold) {
  EXPECT_EQ(enumerate(m_top), (std::vector<HWND>{m_a, m_b, m_b1, m_b2, m_c}));
  EXPECT_EQ(enumerate(m_top, m_b1), (std::vector<HWND>{m_a, m_b, m_b1}));
  EXPECT_EQ(enumerate(m_a), std::vector<HWND>{});
}

TEST_F(WindowTreeTest, EnumChildWindowsSkipsWindowsDestroyedMeanwhile) {
  EXPECT_EQ(enumerate(m_top, nullptr, m_b), (std::vector<HWND>{m_a, m_c}));
  Visit visit;
  // The line above destroyed m_b, so the call gets a stale handle and must fail without reaching
  // the callback.
  EXPECT_FALSE(EnumChildWindows(m_b, record, reinterpret_cast<LPARAM>(&visit)));
  EXPECT_TRUE(visit.seen.empty());
}

}  // namespace
}  // namespace ky::win::test
