#include "host/dxf/AtomicFile.h"

#include "host/dxf/GroupRelease.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/SaveTemporary.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace ky::dxf {

namespace {

DxfError systemError(const std::string& what, const std::string& path) {
  return DxfError::general(what + " " + printableQuoted(path, PATH_MAX) + ": " + std::strerror(errno));
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at, which need not exist yet; an error for a loop.
DxfResult<std::string> linkTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return systemError("cannot follow the link", path);
    std::string next(target, static_cast<std::size_t>(length));
    path = next.starts_with("/") ? next : folderOf(path) + "/" + next;
  }
  errno = ELOOP;
  return systemError("cannot follow the link", path);
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file nobody may write is read-only even for a user the system lets write it.
std::optional<DxfError> checkWritable(const std::string& path, const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) {
    errno = EISDIR;
    return systemError("cannot replace", path);
  }
  if ((existing.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
    return DxfError::general("cannot write " + printableQuoted(path, PATH_MAX) +
                             ": it is read-only (it has no write permission)");
  return std::nullopt;
}

// The copy takes the mode of the file it replaces and, when the system lets it, its owner.
bool takeOver(int fd, const struct stat* existing) {
  if (!existing) return ::fchmod(fd, newFileMode()) == 0;
  if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
  }
  return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

// Writeback of what is written starts every few megabytes, so that the flush at the end of a big
// save finds most of the file on disk already.
class TemporarySink : public FileSink {
 public:
  explicit TemporarySink(int fd) : m_fd(fd) {}

  bool write(std::string_view data) override {
    if (m_failed) return false;
    if (!writeAll(m_fd, data)) return fail();
    m_written += static_cast<off_t>(data.size());
    if (m_written - m_flushedTo >= kFlushStep) {
      ::sync_file_range(m_fd, m_flushedTo, m_written - m_flushedTo, SYNC_FILE_RANGE_WRITE);
      m_flushedTo = m_written;
    }
    return true;
  }

  bool writeAt(std::uint64_t offset, std::string_view data) override {
    if (m_failed) return false;
    while (!data.empty()) {
      ssize_t written = ::pwrite(m_fd, data.data(), data.size(), static_cast<off_t>(offset));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return fail();
      data.remove_prefix(static_cast<std::size_t>(written));
      offset += static_cast<std::uint64_t>(written);
    }
    return true;
  }

  bool restart() override {
    if (m_failed) return false;
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) return fail();
    m_written = m_flushedTo = 0;
    return true;
  }

  // Whether every write went through, kept errno of the first that did not.
  bool succeeded() {
    if (m_failed) errno = m_errno;
    return !m_failed;
  }

 private:
  static constexpr off_t kFlushStep = off_t{16} << 20;

  bool fail() {
    m_failed = true;
    m_errno = errno;
    return false;
  }

  int m_fd;
  off_t m_written = 0;
  off_t m_flushedTo = 0;
  bool m_failed = false;
  int m_errno = 0;
};

}  // namespace

std::optional<DxfError> replaceFileAtomically(const std::string& path, std::string_view data) {
  return replaceFileAtomically(path, [data](FileSink& sink) -> std::optional<DxfError> {
    sink.write(data);
    return std::nullopt;
  });
}

std::optional<DxfError> replaceFileAtomically(const std::string& path,
                                              const std::function<std::optional<DxfError>(FileSink&)>& produce) {
  DxfResult<std::string> target = linkTarget(path);
  if (!target) return target.error();
  const std::string& file = target.value();
  struct stat existing {};
  bool exists = ::stat(file.c_str(), &existing) == 0;
  if (exists) {
    if (std::optional<DxfError> error = checkWritable(file, existing)) return error;
  }
  removeStaleTemporaries(file);
  SaveTemporary temporary(file);
  if (temporary.fd() < 0) return systemError("cannot create a temporary file beside", file);
  if (!takeOver(temporary.fd(), exists ? &existing : nullptr)) return systemError("cannot write", file);
  TemporarySink sink(temporary.fd());
  if (std::optional<DxfError> error = produce(sink)) return error;
  if (!sink.succeeded() || ::fsync(temporary.fd()) != 0) return systemError("cannot write", file);
  if (!temporary.renameOver(file)) return systemError("cannot replace", file);
  syncFolder(folderOf(file));
  return std::nullopt;
}

namespace {

constexpr std::size_t kParallelRead = std::size_t{16} << 20;
constexpr std::size_t kBytesPerReader = std::size_t{8} << 20;

// Reads bytes [begin, end) of the file to the same place in `into`: the count read, short only
// where the file ends, or -1 with errno set.
ssize_t readStretch(int fd, char* into, std::size_t begin, std::size_t end) {
  std::size_t done = 0;
  while (begin + done < end) {
    std::size_t at = begin + done;
    ssize_t count =
        ::pread(fd, into + at, std::min<std::size_t>(end - at, std::size_t{1} << 20), static_cast<off_t>(at));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return static_cast<ssize_t>(done);
}

// A big regular file is read on several threads, each a stretch of it: the copying and the first
// touch of the buffer's pages go side by side. Answers the bytes read, or -1 with errno set; a
// file that shrank meanwhile reads as none, to be read again from its start.
ssize_t readInStretches(int fd, char* into, std::size_t size) {
  std::size_t threads = threadsFor(size, kParallelRead, kBytesPerReader);
  if (threads < 2) return 0;
  std::vector<int> failures(threads, 0);
  std::vector<char> shortened(threads, 0);
  runOverStretches(size, threads, [&](std::size_t piece, std::size_t begin, std::size_t end) {
    ssize_t count = readStretch(fd, into, begin, end);
    if (count < 0) failures[piece] = errno;
    if (count >= 0 && static_cast<std::size_t>(count) != end - begin) shortened[piece] = 1;
  });
  for (int failure : failures) {
    if (failure != 0) {
      errno = failure;
      return -1;
    }
  }
  if (std::find(shortened.begin(), shortened.end(), 1) != shortened.end()) return 0;
  return ::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0 ? -1 : static_cast<ssize_t>(size);
}

}  // namespace

void FileBytes::release() {
  std::size_t threads = threadsFor(m_size, kParallelRead, kBytesPerReader);
  if (threads > 1) {
    const char* bytes = m_bytes.get();
    runOverStretches(m_size, threads,
                     [&](std::size_t, std::size_t from, std::size_t to) { releasePages(bytes + from, bytes + to); });
  }
  m_bytes.reset();
  m_size = 0;
}

// The bytes are read straight into a buffer of the file's size, which is left unfilled until then;
// a file that grows while it is read is read to its end.
DxfResult<FileBytes> readWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return systemError("cannot open", path);
  auto failed = [&](const char* what) {
    DxfError error = systemError(what, path);
    ::close(fd);
    return error;
  };
  struct stat info {};
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  std::size_t expected = regular ? static_cast<std::size_t>(info.st_size) : 0;
  std::size_t capacity = std::max<std::size_t>(expected + 1, std::size_t{1} << 16);
  std::unique_ptr<char[]> bytes(new char[capacity]);
  ssize_t stretches = readInStretches(fd, bytes.get(), expected);
  if (stretches < 0) return failed("cannot read");
  std::size_t size = static_cast<std::size_t>(stretches);
  // What the file gained since it was measured, or all of it when it was not read in stretches.
  for (;;) {
    if (size == capacity) {
      std::unique_ptr<char[]> bigger(new char[2 * capacity]);
      std::memcpy(bigger.get(), bytes.get(), size);
      bytes = std::move(bigger);
      capacity *= 2;
    }
    ssize_t count = ::read(fd, bytes.get() + size, std::min<std::size_t>(capacity - size, std::size_t{1} << 20));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failed("cannot read");
    if (count == 0) break;
    size += static_cast<std::size_t>(count);
  }
  ::close(fd);
  return FileBytes(std::move(bytes), size);
}

}  // namespace ky::dxf
