#include <array>

#include "eattedit/resources/ResourceTables.h"

namespace {

const std::array<ky::win::DialogTemplate, 4>& Dialogs() {
  static const std::array<ky::win::DialogTemplate, 4> dialogs = {MainDialogTemplate(), AttributeTabTemplate(),
                                                                 TextTabTemplate(), PropertiesTabTemplate()};
  return dialogs;
}

}  // namespace

// The one export of the resource module: the host reads every text and template through it.
extern "C" __attribute__((visibility("default"))) const ky::win::ResourceTable* kyResourceTable() {
  static const ky::win::ResourceTable table = {ResourceStrings(), ResourceStringCount(), Dialogs().data(),
                                               Dialogs().size()};
  return &table;
}
