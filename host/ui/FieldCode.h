#pragma once

// Setting a text field's code with child fields that the caller made. Whether the field takes
// the children over or copies them is the field's affair; what it does not keep is freed here.

#include <memory>
#include <string>
#include <vector>

#include "host/db/KyDbField.h"

namespace ky::ui {

Qarn::ErrorStatus setTextFieldCode(KyDbField& field, const std::u16string& code,
                                   std::vector<std::unique_ptr<KyDbField>>& children);

}  // namespace ky::ui
