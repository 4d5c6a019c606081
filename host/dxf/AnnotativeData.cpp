#include "host/dxf/AnnotativeData.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

constexpr std::string_view kApplication = "AcadAnnotative";

// The index of the flag's group, or nothing when the data has none.
std::optional<std::size_t> flagIndex(const db::RawTags& xdata) {
  bool inApplication = false;
  int integers = 0;
  for (std::size_t i = 0; i < xdata.size(); ++i) {
    if (xdata[i].code == 1001) {
      inApplication = trimBlanks(xdata[i].value) == kApplication;
      integers = 0;
    } else if (inApplication && xdata[i].code == 1070 && ++integers == 2) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> annotativeIn(const db::RawTags& xdata) {
  std::optional<std::size_t> index = flagIndex(xdata);
  if (!index) return std::nullopt;
  return parseInteger(xdata[*index].value).value_or(0) != 0;
}

db::RawTags withAnnotative(const db::RawTags& xdata, bool annotative) {
  if (annotativeIn(xdata).value_or(false) == annotative) return xdata;
  db::RawTags changed = xdata;
  if (std::optional<std::size_t> index = flagIndex(changed)) {
    changed[*index].value.assign(1, annotative ? '1' : '0');
    return changed;
  }
  changed.insert(changed.end(), {{1001, std::string(kApplication)},
                                 {1000, "AnnotativeData"},
                                 {1002, "{"},
                                 {1070, "1"},
                                 {1070, "1"},
                                 {1002, "}"}});
  return changed;
}

}  // namespace ky::dxf
