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

// A section the database does not model ("CLASSES", "THUMBNAILIMAGE") with its tags.
struct RawSection {
  std::string name;
  RawTags tags;
};

}  // namespace ky::db
