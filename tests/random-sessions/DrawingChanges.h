#pragma once

// What an editing session may change in a saved drawing: the attributes of the block
// references it edited and what they own (extension dictionaries, fields), and the
// applications their extension data names, nothing else. Two
// saves are split into records, from one 0 group to the next, and compared record by record:
// by handle where the drawing has handles, by position where it has none.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/shell/HostServices.h"

namespace ky::test {

// Each record of `after` that differs from `before` although it is neither owned, through its
// owners, by one of `edited` nor an attribute without a handle, and each record added (an
// application's apart) or removed outside them: one line each, naming the record.
std::vector<std::string> unexpectedRecordChanges(std::string_view before, std::string_view after,
                                                 const std::set<std::uint64_t>& edited);

// The same in the database's terms: every block reference other than `edited`, and its
// attributes, reads as it did, property by property.
std::vector<std::string> unexpectedReferenceChanges(const std::vector<shell::EntityDump>& before,
                                                    const std::vector<shell::EntityDump>& after,
                                                    const std::set<std::uint64_t>& edited);

// The first line where two saves part, with a few lines of each, for a person to read.
std::string firstDifference(std::string_view before, std::string_view after);

}  // namespace ky::test
