/*
 * Reads and changes the annotative flag held in an object's extended data. Both functions rely on
 * one search that finds the flag's group by its position under the application name. Changes are
 * returned as a new list, and the one passed in stays as it was.
 */
#include "host/dxf/AnnotativeData.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

constexpr std::string_view kApplication = "AcadAnnotative";

struct FlagGroup {
  std::size_t index = 0;
  std::string_view value;
};

// The flag's group, or nothing when the data has none.
std::optional<FlagGroup> flagGroup(const db::RawTags& xdata) {
  bool inApplication = false;
  int integers = 0;
  std::size_t i = 0;
  for (db::RawTag tag : xdata) {
    if (tag.code == 1001) {
      inApplication = trimBlanks(tag.value) == kApplication;
      integers = 0;
    } else if (inApplication && tag.code == 1070 && ++integers == 2) {
      return FlagGroup{i, tag.value};
    }
    // Counts groups of all applications, because withValueAt expects an index into the whole list.
    ++i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> annotativeIn(const db::RawTags& xdata) {
  std::optional<FlagGroup> flag = flagGroup(xdata);
  if (!flag) return std::nullopt;
  return parseInteger(flag->value).value_or(0) != 0;
}

db::RawTags withAnnotative(const db::RawTags& xdata, bool annotative) {
  // A missing flag counts as false, so clearing it adds no data.
  if (annotativeIn(xdata).value_or(false) == annotative) return xdata;
  if (std::optional<FlagGroup> flag = flagGroup(xdata)) return xdata.withValueAt(flag->index, annotative ? "1" : "0");
  db::RawTags changed = xdata;
  // Only reached when the flag is missing and has to be set, which is why the second 1070 is
  // always "1".
  for (db::RawTag tag : {db::RawTag{1001, kApplication}, db::RawTag{1000, "AnnotativeData"}, db::RawTag{1002, "{"},
                         db::RawTag{1070, "1"}, db::RawTag{1070, "1"}, db::RawTag{1002, "}"}})
    changed.push_back(tag);
  return changed;
}

}  // namespace ky::dxf
