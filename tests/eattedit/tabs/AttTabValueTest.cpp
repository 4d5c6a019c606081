#include "eattedit/tabs/AttTab.h"

#include <gtest/gtest.h>

#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/win/MessageQueue.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

// The editor opens on TITLE ("Site plan") with the value box focused and its text selected, so
// the first typed character replaces the whole value.

namespace {

using ky::ActionKind;

CAttTab& AttTab() { return OpenDialog().m_attTab; }

ky::UserAction TypeValue(const char16_t* text) {
  ky::UserAction action = Action(ActionKind::Type);
  action.target = AttTab().m_valueEdit.GetSafeHwnd();
  action.text = text;
  return action;
}

ky::UserAction Pass(int milliseconds) {
  ky::UserAction action = Action(ActionKind::Wait);
  action.milliseconds = milliseconds;
  return action;
}

class ValueDelayTest : public EditorDialogTest {
 protected:
  int Flushes() const { return m_pDocument->transactionManager()->graphicsFlushCount(); }
};

TEST_F(ValueDelayTest, ABurstOfKeysIsWrittenOnceAfterTheLast) {
  int before = Flushes();
  Run({[] { return TypeValue(u"a"); }, [] { return Pass(200); }, [] { return TypeValue(u"b"); },
       [] { return Pass(200); }, [] { return TypeValue(u"c"); }, [] { return Pass(300); },
       [&] {
         EXPECT_EQ(Title(), u"Site plan");
         EXPECT_TRUE(AttTab().m_valuePending);
         return Pass(100);
       },
       [&] {
         EXPECT_EQ(Title(), u"abc");
         EXPECT_EQ(Flushes(), before + 1);
         EXPECT_FALSE(AttTab().m_valuePending);
         return Pass(1000);
       },
       [&] {
         EXPECT_EQ(Flushes(), before + 1);
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(Title(), u"Site plan");
}

// The user has not paused while keys for the box still wait: the timer writes nothing and
// stays, and fires again later.
TEST_F(ValueDelayTest, KeysWaitingForTheBoxHoldTheWrite) {
  Run({[] { return TypeValue(u"a"); },
       [&] {
         HWND box = AttTab().m_valueEdit.GetSafeHwnd();
         PostMessage(box, WM_KEYDOWN, 'B', 0);
         SendMessage(AttTab().GetSafeHwnd(), WM_TIMER, kValueTimerId, 0);
         EXPECT_EQ(Title(), u"Site plan");
         MSG key = {};
         EXPECT_TRUE(PeekMessage(&key, box, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
         return Pass(400);
       },
       [&] {
         EXPECT_EQ(Title(), u"a");
         return Click(IDOK);
       }});
  EXPECT_EQ(Title(), u"a");
}

// With live writing off the timer stops and the value stays pending, for a flush to write it
// once writing is on again; a printable key marks it pending even while writing is off.
TEST_F(ValueDelayTest, APendingValueWaitsForLiveWriting) {
  struct Case {
    const char* name;
    bool offBeforeTyping;
  };
  for (const Case& c : {Case{"off after typing", false}, Case{"off before typing", true}}) {
    SCOPED_TRACE(c.name);
    Run({[&] {
           if (c.offBeforeTyping) OpenDialog().m_liveApply = 0;
           return TypeValue(u"a");
         },
         [] {
           OpenDialog().m_liveApply = 0;
           return Pass(400);
         },
         [&] {
           EXPECT_TRUE(AttTab().m_valuePending);
           OpenDialog().m_liveApply = 1;
           return Pass(400);
         },
         [&] {
           EXPECT_EQ(Title(), u"Site plan");
           AttTab().FlushPendingValue();
           EXPECT_EQ(Title(), u"a");
           EXPECT_FALSE(AttTab().m_valuePending);
           return Click(IDCANCEL);
         }});
  }
}

}  // namespace
