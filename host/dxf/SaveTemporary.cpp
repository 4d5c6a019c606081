/*
 * Makes the temporary file for a save under a locked, recognizable name, and sees that it goes
 * away unless it is renamed over its target. The constructor creates, locks and registers the file
 * with the signal handler; renameOver or discard ends that watch. The handler works from file-wide
 * globals with room for one path, so two temporaries must not be watched at once.
 * removeStaleTemporaries rebuilds the same name prefix and tells abandoned files by whether their
 * lock can be taken.
 */
#include "host/dxf/SaveTemporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace ky::dxf {

namespace {

constexpr const char* kMarker = ".kysave-";
constexpr int kCleanedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// "a.dxf" gives ".", "/a.dxf" gives "/" and "/x/a.dxf" gives "/x". The temporary must lie in the
// target's own folder because rename cannot cross file systems.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string prefixFor(const std::string& target) { return "." + nameOf(target) + kMarker; }

// What a signal handler may touch: the path to remove, in a buffer made before the signal, and
// the actions the signals had before.
char g_pendingPath[4096];
volatile std::sig_atomic_t g_pending = 0;
struct sigaction g_previous[std::size(kCleanedSignals)];

// Runs inside a signal, so it keeps to async-signal-safe calls. The old action is put back before
// raise; the signal is blocked while its handler runs, so it is delivered with that action once
// this returns.
void removePending(int signal) {
  if (g_pending) ::unlink(g_pendingPath);
  g_pending = 0;
  for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
    if (kCleanedSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
  }
  ::raise(signal);
}

// Signals that are ignored stay ignored: the save goes on through them. False for a path too
// long to keep, which no signal then removes.
bool watchSignals(const std::string& path) {
  if (path.size() >= sizeof g_pendingPath) return false;
  std::memcpy(g_pendingPath, path.c_str(), path.size() + 1);
  // Set after the path is complete and before the handlers go in, so the handler cannot unlink a
  // half-copied path.
  g_pending = 1;
  for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = removePending;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(kCleanedSignals[i], nullptr, &g_previous[i]);
    if (g_previous[i].sa_handler != SIG_IGN) ::sigaction(kCleanedSignals[i], &action, nullptr);
  }
  return true;
}

void unwatchSignals() {
  for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
    if (g_previous[i].sa_handler != SIG_IGN) ::sigaction(kCleanedSignals[i], &g_previous[i], nullptr);
  }
  g_pending = 0;
}

}  // namespace

SaveTemporary::SaveTemporary(const std::string& target) {
  std::string pattern = folderOf(target) + "/" + prefixFor(target) + "XXXXXX";
  m_fd = ::mkstemp(pattern.data());
  if (m_fd < 0) return;
  m_path = std::move(pattern);
  ::flock(m_fd, LOCK_EX);
  m_watching = watchSignals(m_path);
}

SaveTemporary::~SaveTemporary() { discard(); }

bool SaveTemporary::renameOver(const std::string& target) {
  // The watch ends after the rename, so a signal before it still finds the file to remove. On
  // failure the path is kept and discard removes the file later.
  if (::rename(m_path.c_str(), target.c_str()) != 0) return false;
  stopWatching();
  m_path.clear();
  return true;
}

void SaveTemporary::stopWatching() {
  if (m_watching) unwatchSignals();
  m_watching = false;
}

void SaveTemporary::discard() {
  if (!m_path.empty()) {
    ::unlink(m_path.c_str());
    stopWatching();
  }
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_path.clear();
}

void removeStaleTemporaries(const std::string& target) {
  std::string folder = folderOf(target);
  std::string prefix = prefixFor(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    // mkstemp puts six characters in place of the X's. For "a.dxf" the prefix has 14 characters,
    // so a match has exactly 20.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
    std::string path = folder + "/" + name;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // The attempt does not wait: a save still writing holds the lock, so it fails and the file
    // stays.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace ky::dxf
