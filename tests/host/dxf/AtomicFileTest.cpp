/*
 * Runs whole-file reading, atomic replacement and the temporary file behind a save against real
 * files, links, locks and processes in scratch folders. A test sets up the state on disk, makes
 * one call, then checks the bytes, the mode and the folder's remaining entries.
 * replaceFileAtomically answers an optional error, so EXPECT_FALSE on it means the save succeeded.
 * Child processes stand in for a pipe's writer and for a program killed in the middle of a save.
 */
#include "host/dxf/AtomicFile.h"

#include "host/dxf/SaveTemporary.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <csignal>
#include <filesystem>

namespace ky::dxf {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator gives its entries in no set order; names that start with a
// dot are included, so leftover temporary files show up.
std::vector<std::string> folderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. The
// zeroed struct makes a failed stat give 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Small files are read in one piece, big ones in stretches on threads, a pipe until it ends: the
// bytes come back alike, none lost at the seams.
TEST(AtomicFileTest, ReadsFilesOfEverySizeWhole) {
  std::string folder = test::scratchDir();
  // The last size is 41943043 bytes: three past a round 40 MiB, so equal stretches cannot cover it
  // without a remainder.
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{70000}, (std::size_t{40} << 20) + 3}) {
    std::string bytes(size, '\0');
    // Neighbouring bytes differ (0, 247, 238, ...), so a byte lost or doubled at a seam changes
    // what follows it.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 5);
    std::string path = folder + "/" + std::to_string(size) + ".dxf";
    test::writeBytes(path, bytes);
    DxfResult<FileBytes> read = readWholeFile(path);
    ASSERT_TRUE(read) << size;
    EXPECT_TRUE(read.value().view() == bytes) << size;
  }
  std::string fifo = folder + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO blocks until the other end is opened too, so the writer needs a process of its
  // own.
  pid_t writer = ::fork();
  if (writer == 0) {
    int fd = ::open(fifo.c_str(), O_WRONLY);
    const char text[] = "0\nEOF\n";
    ssize_t written = ::write(fd, text, sizeof text - 1);
    ::_exit(written == sizeof text - 1 ? 0 : 1);
  }
  // The read must come before waitpid: the child cannot get past its open until this side opens
  // the pipe, and waiting first would hang both.
  DxfResult<FileBytes> piped = readWholeFile(fifo);
  int status = 0;
  ::waitpid(writer, &status, 0);
  ASSERT_TRUE(piped) << piped.error().text();
  EXPECT_EQ(piped.value().view(), "0\nEOF\n");
  EXPECT_FALSE(readWholeFile(folder + "/missing.dxf"));
}

TEST(AtomicFileTest, AReadOnlyFileIsRefusedAndKept) {
  std::string target = test::scratchDir() + "/drawing.dxf";
  test::writeBytes(target, "old");
  ::chmod(target.c_str(), 0444);
  std::optional<DxfError> error = replaceFileAtomically(target, "new");
  ASSERT_TRUE(error);
  EXPECT_NE(error->text().find("read-only"), std::string::npos) << error->text();
  EXPECT_EQ(test::readBytes(target), "old");
  EXPECT_EQ(modeOf(target), 0444u);
}

TEST(AtomicFileTest, ASaveKeepsTheModeAndWritesThroughALink) {
  std::string dir = test::scratchDir();
  fs::create_directory(dir + "/real");
  std::string target = dir + "/real/drawing.dxf";
  test::writeBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  // The link's target is relative, so it resolves from the link's own folder and not from the
  // working directory.
  fs::create_symlink("real/drawing.dxf", dir + "/link.dxf");
  EXPECT_FALSE(replaceFileAtomically(dir + "/link.dxf", "new"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link.dxf"));
  EXPECT_EQ(test::readBytes(target), "new");
  EXPECT_EQ(modeOf(target), 0640u);
  EXPECT_EQ(folderEntries(dir + "/real"), std::vector<std::string>{"drawing.dxf"});
}

// A temporary file whose save died has lost its lock; one whose save goes on still holds it.
TEST(AtomicFileTest, ASaveRemovesTheTemporaryFilesOfSavesThatDied) {
  std::string dir = test::scratchDir();
  std::string target = dir + "/drawing.dxf";
  test::writeBytes(dir + "/.drawing.dxf.kysave-AAAAAA", "partial");
  test::writeBytes(dir + "/.drawing.dxf.kysave-BBBBBB", "in progress");
  test::writeBytes(dir + "/.other.dxf.kysave-CCCCCC", "another drawing's");
  // A flock belongs to the open file, not to the process, so this descriptor blocks a lock taken
  // through another open even within this test. It stays open until the save returns; closing it
  // earlier would make BBBBBB look abandoned.
  int busy = ::open((dir + "/.drawing.dxf.kysave-BBBBBB").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  EXPECT_FALSE(replaceFileAtomically(target, "new"));
  ::close(busy);
  EXPECT_EQ(folderEntries(dir),
            (std::vector<std::string>{".drawing.dxf.kysave-BBBBBB", ".other.dxf.kysave-CCCCCC", "drawing.dxf"}));
}

TEST(AtomicFileTest, ASignalDuringASaveRemovesItsTemporaryFile) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    std::string dir = test::scratchDir();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // If no temporary file could be made, SIGKILL ends the child, and the parent's comparison of
      // signals fails instead of passing on an empty folder. Reaching _exit means the signal did
      // not end the process, which fails too.
      SaveTemporary temporary(dir + "/drawing.dxf");
      ::raise(temporary.fd() >= 0 ? signal : SIGKILL);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_TRUE(folderEntries(dir).empty()) << signal;
  }
}

}  // namespace
}  // namespace ky::dxf
