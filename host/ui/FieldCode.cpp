/*
 * Passes child fields to a text field, then compares the pointers the field answers with the
 * caller's own to settle who frees each child.
 */
#include "host/ui/FieldCode.h"

#include <algorithm>

namespace ky::ui {

Qarn::ErrorStatus setTextFieldCode(KyDbField& field, const std::u16string& code,
                                   std::vector<std::unique_ptr<KyDbField>>& children) {
  std::vector<KyDbField*> given;
  for (const auto& child : children) given.push_back(child.get());
  Qarn::ErrorStatus status = field.setFieldCode(code.c_str(), KyDbField::kTextField, &given);
  for (int i = 0; i < field.childCount(); ++i) {
    KyDbField* kept = nullptr;
    if (field.getChild(i, kept, KyDb::kForRead) != Qarn::eOk) continue;
    auto mine =
        std::find_if(children.begin(), children.end(), [kept](const auto& child) { return child.get() == kept; });
    // The same pointer means that the field holds this very object, so ownership is given up
    // before clear() destroys the rest.
    if (mine != children.end()) mine->release();
    if (!kept->objectId().isNull()) kept->close();
  }
  children.clear();
  return status;
}

}  // namespace ky::ui
