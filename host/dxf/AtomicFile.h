#pragma once

#include "host/dxf/DxfError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ky::dxf {

// Replaces the file at `path` with `data` so that it is either the old file or the whole new
// one: the data goes to a temporary file beside the target, is flushed to disk, and is renamed
// over the target. A symbolic link is written through to the file it names; the file keeps its
// mode and, where the system allows, its owner; a file without write permission is refused. On
// failure the old file is untouched and the error says why.
std::optional<DxfError> replaceFileAtomically(const std::string& path, std::string_view data);

// Where data goes while it is made: the temporary file of a replacement.
class FileSink {
 public:
  virtual ~FileSink() = default;
  // False when the data could not be written (errno says why); what follows is then dropped.
  virtual bool write(std::string_view data) = 0;
  // Writes over what was written at `offset`, without moving where the next write goes.
  virtual bool writeAt(std::uint64_t offset, std::string_view data) = 0;
  // Drops what was written, to write the file again from its beginning.
  virtual bool restart() = 0;
};

// The same with the data written as it is made, so that writing it overlaps making it: `produce`
// writes the whole file into the sink, or answers an error, which leaves the old file untouched.
std::optional<DxfError> replaceFileAtomically(const std::string& path,
                                              const std::function<std::optional<DxfError>(FileSink&)>& produce);

// A file's bytes, read in one go.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(std::unique_ptr<char[]> bytes, std::size_t size) : m_bytes(std::move(bytes)), m_size(size) {}
  std::string_view view() const { return {m_bytes.get(), m_size}; }
  // Frees the bytes, the pages of a big file given back on several threads first: on one thread
  // they take a while.
  void release();

 private:
  std::unique_ptr<char[]> m_bytes;
  std::size_t m_size = 0;
};

// The whole file, or an error naming the path and the reason.
DxfResult<FileBytes> readWholeFile(const std::string& path);

}  // namespace ky::dxf
