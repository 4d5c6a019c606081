/*
 * Checks that dialog settings survive in a file and that stored column widths are parsed strictly.
 * The store tests use a path in a temporary folder and open further stores on it, so a value read
 * back must have gone through the file. Damaged content and paths that cannot be written must give
 * an empty result or false, not an exception.
 */
#include "host/ui/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // With an empty folder path, file() would become a relative path and the tests would write into
  // the current directory.
  void SetUp() override { ASSERT_FALSE(m_folder.path().empty()) << "no temporary folder"; }
  // The "config" folder does not exist at first; a test that skips writeFile relies on the store
  // to create it.
  std::filesystem::path file() const { return m_folder.path() / "config" / "dialogs.ini"; }
  void writeFile(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << text;
  }

  test::TemporaryFolder m_folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
  ASSERT_TRUE(SettingsStore(file()).write(u"KyEAttEdit", u"Columns1001", u"90,130,200"));
  // The names and the value contain characters that structure the file, such as brackets, an
  // equals sign and a line break, so they must be escaped on writing. This second store must also
  // keep the first one's entry.
  ASSERT_TRUE(SettingsStore(file()).write(u"Other=[dialog]\n", u"k%ey", u"v\u00e4lue\n2"));
  SettingsStore reopened(file());
  EXPECT_EQ(reopened.read(u"KyEAttEdit", u"Columns1001"), u"90,130,200");
  EXPECT_EQ(reopened.read(u"Other=[dialog]\n", u"k%ey"), u"v\u00e4lue\n2");
  EXPECT_EQ(reopened.read(u"KyEAttEdit", u"Missing"), std::nullopt);
}

TEST_F(SettingsStoreTest, AMissingOrDamagedFileReadsAsEmptyAndCanBeRewritten) {
  SettingsStore store(file());
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), std::nullopt);
  // The bad lines are noise, an unclosed section, a key without a value and a value without a key;
  // the good section after them must still be found. The store already reported the value missing,
  // so it may not hold on to that answer.
  writeFile("\x01\xff garbage\n[KyEAttEdit\nColumns1001\n=\n[KyEAttEdit]\nColumns1001=1,2\n");
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), u"1,2");
  EXPECT_TRUE(store.write(u"KyEAttEdit", u"Columns1001", u"3,4"));
  EXPECT_EQ(store.read(u"KyEAttEdit", u"Columns1001"), u"3,4");
}

// A writer's temporary file is its own: one another writer holds (or left behind) is not taken,
// and none stays after a save.
TEST_F(SettingsStoreTest, ASaveWritesThroughATemporaryFileOfItsOwn) {
  writeFile("");
  std::filesystem::path other = file();
  other += ".tmp";
  // A folder occupies the name dialogs.ini.tmp, so a save that insisted on that name could not
  // open its file.
  std::filesystem::create_directory(other);
  ASSERT_TRUE(SettingsStore(file()).write(u"KyEAttEdit", u"Columns1001", u"5,6"));
  EXPECT_EQ(SettingsStore(file()).read(u"KyEAttEdit", u"Columns1001"), u"5,6");
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) left.push_back(entry.path());
  // What remains is dialogs.ini and the folder made above.
  EXPECT_EQ(left.size(), 2u);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderIsAFailureNotACrash) {
  writeFile("");
  // The parent of this path is a regular file, so no folder can be created there.
  SettingsStore blocked(file() / "below-a-file.ini");
  EXPECT_FALSE(blocked.write(u"KyEAttEdit", u"Columns1001", u"1"));
  EXPECT_FALSE(SettingsStore({}).write(u"KyEAttEdit", u"Columns1001", u"1"));
}

TEST(ColumnWidths, OnlyAWellFormedListOfTheRightLengthIsTaken) {
  struct Case {
    std::u16string text;
    std::optional<std::vector<int>> widths;
  };
  // Three widths are asked for, so lists of two and four fail, as do an empty part, a letter, a
  // negative number and one too large for an int.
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
