/*
 * Runs message boxes against a scripted input source and checks both sides: the value MessageBox
 * returns and the record an observer gets of the box. One loop goes through a table of cases; for
 * each it loads the answers, opens the box and compares what the source was asked and what it
 * refused. The source and the list of shown boxes live as long as the fixture, so the loop empties
 * them before each case.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class MessageBoxTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    // The callback holds this, so TearDown has to remove it by its cookie before the fixture is
    // destroyed.
    m_cookie = addMessageBoxObserver([this](const MessageBoxRecord& record) { m_shown.push_back(record); });
  }
  void TearDown() override {
    removeMessageBoxObserver(m_cookie);
    WinTest::TearDown();
  }
  int m_cookie = 0;
  std::vector<MessageBoxRecord> m_shown;
};

struct BoxCase {
  const char* name;
  UINT type;
  std::vector<UserAction> answers;
  int result;
  bool asked;
  // How many answers were handed back as unusable: "cancel" for a Yes/No box counts 1, and the box
  // then gives IDNO.
  size_t refused;
};

const BoxCase kBoxCases[] = {
    {"a box with only OK is dismissed without asking", MB_OK | MB_ICONEXCLAMATION, {}, IDOK, false, 0},
    {"yes", MB_YESNOCANCEL, {answer("yes")}, IDYES, true, 0},
    {"no", MB_YESNOCANCEL, {answer("no")}, IDNO, true, 0},
    {"cancel", MB_YESNOCANCEL, {answer("cancel")}, IDCANCEL, true, 0},
    {"no answer left gives Cancel", MB_YESNOCANCEL, {}, IDCANCEL, true, 0},
    {"an answer the box lacks gives No", MB_YESNO, {answer("cancel")}, IDNO, true, 1},
    {"a click while a box waits", MB_OKCANCEL, {click(nullptr)}, IDCANCEL, true, 1},
};

TEST_F(MessageBoxTest, AnswersComeFromTheInputSource) {
  for (const BoxCase& c : kBoxCases) {
    m_source.actions.assign(c.answers.begin(), c.answers.end());
    m_source.asked.clear();
    m_source.refused.clear();
    m_shown.clear();
    EXPECT_EQ(MessageBox(nullptr, u"Keep the changes?", u"Editor", c.type), c.result) << c.name;
    EXPECT_EQ(!m_source.asked.empty(), c.asked) << c.name;
    EXPECT_EQ(m_source.refused.size(), c.refused) << c.name;
    // An ASSERT, because the lines below read m_shown[0].
    ASSERT_EQ(m_shown.size(), 1u) << c.name;
    EXPECT_EQ(m_shown[0].text, u"Keep the changes?");
    EXPECT_EQ(m_shown[0].caption, u"Editor");
    EXPECT_EQ(m_shown[0].type, c.type);
    EXPECT_EQ(m_shown[0].answer, c.result);
  }
}

TEST_F(MessageBoxTest, AfxMessageBoxLoadsItsPromptFromTheResources) {
  EXPECT_EQ(AfxMessageBox(kGreetingString), IDOK);
  ASSERT_EQ(m_shown.size(), 1u);
  EXPECT_EQ(m_shown[0].text, u"Hello");
  EXPECT_EQ(m_shown[0].caption, std::u16string(AfxGetAppName()));
}

}  // namespace
}  // namespace ky::win::test
