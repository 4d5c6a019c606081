/*
 * Covers what the base dialog offers besides layout: column widths kept between runs, help topics,
 * and hiding the dialog during an editor command. The width tests point the process-wide settings
 * path at a temporary file, save from one dialog object and restore into another. The dialog's
 * name selects which saved widths apply, so it is set before saving or restoring.
 */
#include "host/ui/VuUiBaseDialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/ui/SettingsStore.h"
#include "host/ui/UiHooks.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

class ListDialog : public CVuUiBaseDialog {
 public:
  ListDialog() : CVuUiBaseDialog(test::kTestDialog) {}
  void DoDataExchange(CDataExchange* dx) override {
    CVuUiBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, 1001, list);
  }
  BOOL OnInitDialog() override {
    // The base call comes first because it runs the data exchange that binds `list`; the columns
    // need a bound control.
    CVuUiBaseDialog::OnInitDialog();
    // The widths 80, 120 and 104 are the defaults the tests expect whenever nothing valid is
    // restored.
    list.InsertColumn(0, _T("Tag"), LVCFMT_LEFT, 80);
    list.InsertColumn(1, _T("Prompt"), LVCFMT_LEFT, 120);
    list.InsertColumn(2, _T("Value"), LVCFMT_LEFT, 104);
    return TRUE;
  }
  std::vector<int> widths() { return {list.GetColumnWidth(0), list.GetColumnWidth(1), list.GetColumnWidth(2)}; }
  CListCtrl list;
};

class SavedSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.path().empty()) << "no temporary folder";
    m_saved = SettingsStore::currentPath();
    m_file = m_folder.path() / "dialogs.ini";
    // currentPath answers a reference, so this assignment redirects each store that asks for the
    // current path until TearDown puts the old one back.
    SettingsStore::currentPath() = m_file;
  }
  void TearDown() override { SettingsStore::currentPath() = m_saved; }
  test::TemporaryFolder m_folder;
  std::filesystem::path m_file;
  std::filesystem::path m_saved;
};

// Opens the dialog as a new run of the program would, restores the widths and answers them.
std::vector<int> widthsAfterRestart(const CString& dialogName, bool* restored = nullptr) {
  ListDialog dialog;
  test::Modeless window(dialog);
  dialog.SetDialogName(dialogName);
  BOOL found = dialog.GetColumnSizes(&dialog.list);
  if (restored) *restored = found != FALSE;
  return dialog.widths();
}

TEST_F(SavedSettings, ColumnWidthsSurviveARestart) {
  {
    // The block ends the first dialog before the widths are read, so they can only come from the
    // file.
    ListDialog dialog;
    test::Modeless window(dialog);
    ASSERT_TRUE(window.created());
    dialog.SetDialogName(_T("KyEAttEdit"));
    dialog.list.SetColumnWidth(0, 90);
    dialog.list.SetColumnWidth(2, 200);
    ASSERT_TRUE(dialog.SaveColumnSizes(&dialog.list));
  }
  bool restored = false;
  EXPECT_EQ(widthsAfterRestart(_T("KyEAttEdit"), &restored), (std::vector<int>{90, 120, 200}));
  EXPECT_TRUE(restored);
  // Another dialog name finds no saved widths, although the list has the same id and the file
  // exists.
  EXPECT_EQ(widthsAfterRestart(_T("OtherDialog"), &restored), (std::vector<int>{80, 120, 104}));
  EXPECT_FALSE(restored);
}

TEST_F(SavedSettings, ADamagedFileGivesTheDefaultWidths) {
  // The texts hold a width that is no number, two widths for three columns, and no settings at
  // all. Widths are taken all or none: the valid 90 in front is not applied either.
  const char* damaged[] = {"[KyEAttEdit]\nColumns1001=90,abc,200\n", "[KyEAttEdit]\nColumns1001=90,120\n",
                           "\xff\xfe\x01 not a settings file"};
  for (const char* text : damaged) {
    std::filesystem::create_directories(m_file.parent_path());
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << text;
    // Starting with true makes sure the false checked below was really answered by GetColumnSizes.
    bool restored = true;
    EXPECT_EQ(widthsAfterRestart(_T("KyEAttEdit"), &restored), (std::vector<int>{80, 120, 104})) << text;
    EXPECT_FALSE(restored);
  }
}

// The help handler is a plain function without an object, so the topic reaches the test through
// this variable.
CString g_helpTopic;
void recordHelp(const CString&, const CString& topic) { g_helpTopic = topic; }

TEST(VuUiBaseDialog, HelpAndEditorCommands) {
  ListDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  dialog.ShowWindow(SW_SHOW);
  setHelpHandler(&recordHelp);
  dialog.SetContextHelpPrefix(_T("KYEATT_"));
  dialog.SetDialogHelpTag(_T("Main"));
  g_helpTopic.Empty();
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), 0);
  // The topic is the prefix followed by the dialog's tag.
  EXPECT_EQ(g_helpTopic, CString(_T("KYEATT_Main")));
  setHelpHandler(nullptr);

  // The focus is put on the list before the dialog hides, because completing the command must show
  // the dialog again and return the focus to that same control.
  dialog.list.SetFocus();
  dialog.BeginEditorCommand();
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.IsEditorCommandActive());
  dialog.CompleteEditorCommand(TRUE);
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&dialog.list));
}

}  // namespace
}  // namespace ky::ui
