/*
 * Looks up strings and dialog templates by id in a module's resource table, and creates the
 * modules that have no library file of their own. Lookups return pointers into the table, without
 * copying.
 */
#include "host/win/ResourceModule.h"

#include <dlfcn.h>

#include <algorithm>

#include "host/win/Module.h"

namespace ky::win {

const ResourceTable* resourceTable(HINSTANCE module) { return module ? module->resources : nullptr; }

const DialogTemplate* findDialogTemplate(HINSTANCE module, UINT id) {
  const ResourceTable* table = resourceTable(module);
  if (!table) return nullptr;
  // The scan is linear, and the first of two equal ids wins.
  for (size_t i = 0; i < table->dialogCount; ++i)
    if (table->dialogs[i].id == id) return &table->dialogs[i];
  return nullptr;
}

const char16_t* findString(HINSTANCE module, UINT id) {
  const ResourceTable* table = resourceTable(module);
  if (!table) return nullptr;
  for (size_t i = 0; i < table->stringCount; ++i)
    if (table->strings[i].id == id) return table->strings[i].text;
  return nullptr;
}

HINSTANCE registerResourceModule(const ResourceTable* table, const char16_t* name) {
  // The table is not copied and must outlive the module. The module is not entered in the loader's
  // list, so GetModuleHandle does not find it.
  auto* module = new HINSTANCE__;
  module->name = name ? name : u"";
  module->resources = table;
  return module;
}

HINSTANCE programModule() {
  static HINSTANCE__ program{"", u"", dlopen(nullptr, RTLD_NOW), nullptr, 1};
  return &program;
}

}  // namespace ky::win

int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int bufferMax) {
  const char16_t* text = ky::win::findString(instance, id);
  if (!text || !buffer || bufferMax <= 0) {
    if (buffer && bufferMax > 0) buffer[0] = 0;
    return 0;
  }
  std::u16string_view view(text);
  // "Cancel" with a bufferMax of 4 is stored as "Can" and returns 3.
  size_t count = std::min(view.size(), static_cast<size_t>(bufferMax) - 1);
  std::copy_n(view.data(), count, buffer);
  buffer[count] = 0;
  return static_cast<int>(count);
}
