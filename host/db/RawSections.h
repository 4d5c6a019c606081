#pragma once

// The parts of a drawing file outside its objects that the database keeps without modelling.

#include <string>

#include "host/db/RawTags.h"

namespace ky::db {

// A header variable the database does not model ("$INSUNITS" with its tags).
struct HeaderVariable {
  std::string name;
  RawTags tags;
};

// How the drawing's file laid out its groups, so that saving writes them the same way.
enum class FileEncoding { Text, Binary };
enum class FileLineEnding { CrLf, Lf };
struct FileLayout {
  FileEncoding encoding = FileEncoding::Text;
  FileLineEnding lineEnding = FileLineEnding::CrLf;
};

// A section the database does not model ("CLASSES", "THUMBNAILIMAGE") with its tags.
struct RawSection {
  std::string name;
  RawTags tags;
};

}  // namespace ky::db
