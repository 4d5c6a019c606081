#pragma once

// What the database keeps for a file but never interprets: group codes with their values as
// text, in order. The database stores, copies and rolls them back with their object; only the
// file reader and writer give them meaning.

#include <string>
#include <vector>

namespace ky::db {

struct RawTag {
  int code = 0;
  std::string value;  // UTF-8, as the file had it

  bool operator==(const RawTag&) const = default;
};

using RawTags = std::vector<RawTag>;

}  // namespace ky::db
