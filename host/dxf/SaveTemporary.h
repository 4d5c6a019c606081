#pragma once

#include <sys/types.h>
#include <string>

namespace ky::dxf {

// The temporary file a save writes beside its target before renaming it over it. It is named
// ".NAME.kysave-XXXXXX" and locked while it is written, so that a later save knows one left by a
// save that died (its lock is gone with its process) and removes it. Until it is renamed, a TERM,
// INT or HUP signal removes it before the signal takes its course; so does the destructor.
class SaveTemporary {
 public:
  explicit SaveTemporary(const std::string& target);
  ~SaveTemporary();
  SaveTemporary(const SaveTemporary&) = delete;
  SaveTemporary& operator=(const SaveTemporary&) = delete;

  // -1 when the file could not be made (errno says why).
  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }
  // Renames the file over the target; false with errno set when that fails.
  bool renameOver(const std::string& target);

 private:
  void discard();
  void stopWatching();

  std::string m_path;
  int m_fd = -1;
  bool m_watching = false;
};

// Removes the temporary files of saves of `target` that died before they were done.
void removeStaleTemporaries(const std::string& target);

}  // namespace ky::dxf
