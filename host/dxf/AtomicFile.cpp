#include "host/dxf/AtomicFile.h"

#include "host/dxf/SaveTemporary.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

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

}  // namespace

std::optional<DxfError> replaceFileAtomically(const std::string& path, std::string_view data) {
  return replaceFileAtomically(path, std::span<const std::string_view>(&data, 1));
}

std::optional<DxfError> replaceFileAtomically(const std::string& path, std::span<const std::string_view> parts) {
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
  bool written = takeOver(temporary.fd(), exists ? &existing : nullptr);
  for (std::string_view part : parts) written = written && writeAll(temporary.fd(), part);
  if (!written || ::fsync(temporary.fd()) != 0) return systemError("cannot write", file);
  if (!temporary.renameOver(file)) return systemError("cannot replace", file);
  syncFolder(folderOf(file));
  return std::nullopt;
}

DxfResult<std::string> readWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return systemError("cannot open", path);
  std::string data;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      DxfError error = systemError("cannot read", path);
      ::close(fd);
      return error;
    }
    if (count == 0) break;
    data.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return data;
}

}  // namespace ky::dxf
