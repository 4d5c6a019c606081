/*
 * Checks that settings written to a file come back from a later store on the same path, and that
 * damaged files and unusable paths end in an empty answer or a false result. The column width
 * tests cover the text form in which a list's widths are kept. Each fixture test works in its own
 * temporary folder.
 */
#include "host/ui/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_folder.path().empty()) << "no temporary folder"; }
  // The "config" folder does not exist at first, so a successful write also shows that the store
  // creates the missing folder.
  std::filesystem::path file() const { return m_folder.path() / "config" / "dialogs.ini"; }
  void writeFile(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << text;
  }

  test::TemporaryFolder m_folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
  ASSERT_TRUE(SettingsStore(file()).write(u"KyEAttEdit", u"Columns1001", u"90,130,200"));
  // The section, key and value hold characters the file format itself uses, such as brackets, an
  // equals sign and line breaks. They must come back unchanged and not split the entry.
  ASSERT_TRUE(SettingsStore(file()).write(u"Other=[dialog]\n", u"k%ey", u"v\u00e4lue\n2"));
  SettingsStore reopened(file());
  EXPECT_EQ(reopened.read(u"KyEAttEdit", u"Columns1001"), u"90,130,200");
  EXPECT_EQ(reopened.read(u"Other=[dialog]\n", u"k%ey"), u"v\u00e4lue\n2");
  EXPECT_EQ(reopened.read(u"KyEAttEdit", u"Missing"), std::nullopt);
}

TEST_F(SettingsStoreTest, AMissingOrDamagedFileReadsAsEmptyAndCanBeRewritten) {
  SettingsStore store(file());
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), std::nullopt);
  // The header without its closing bracket and the lines without a usable key are skipped; the
  // proper section after them still counts. The same store sees this text although it read the
  // path before the file existed.
  writeFile("\x01\xff garbage\n[KyEAttEdit\nColumns1001\n=\n[KyEAttEdit]\nColumns1001=1,2\n");
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), u"1,2");
  EXPECT_TRUE(store.write(u"KyEAttEdit", u"Columns1001", u"3,4"));
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), u"3,4");
}

TEST_F(SettingsStoreTest, AnUnwritableFolderIsAFailureNotACrash) {
  writeFile("");
  // A regular file stands where a folder would be needed, so the folder can't be created.
  SettingsStore blocked(file() / "below-a-file.ini");
  EXPECT_FALSE(blocked.write(u"KyEAttEdit", u"Columns1001", u"1"));
  EXPECT_FALSE(SettingsStore({}).write(u"KyEAttEdit", u"Columns1001", u"1"));
}

TEST(ColumnWidths, OnlyAWellFormedListOfTheRightLengthIsTaken) {
  struct Case {
    std::u16string text;
    std::optional<std::vector<int>> widths;
  };
  // One bad item rejects the whole text: a wrong count, an empty item, a letter, a negative number
  // or one too large for an int.
  const Case cases[] = {
      {u"80,120,104", std::vector<int>{80, 120, 104}},
      {u"80,120", std::nullopt},
      {u"80,120,104,5", std::nullopt},
      {u"80,,104", std::nullopt},
      {u"80,x,104", std::nullopt},
      {u"80,-1,104", std::nullopt},
      {u"80,99999999999999999999,104", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseColumnWidths(c.text, 3), c.widths);
  EXPECT_EQ(formatColumnWidths({80, 120, 104}), u"80,120,104");
}

}  // namespace
}  // namespace ky::ui
