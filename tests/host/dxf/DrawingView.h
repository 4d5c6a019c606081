#pragma once

#include "host/db/KyDbAll.h"

#include <string>
#include <vector>

namespace ky::dxf::test {

// One line per attribute of every block reference (model space, then block definitions), in
// the form tests/host/dxf/ezdxf_view.py prints what the independent reader sees.
std::vector<std::string> attributeView(KyDbDatabase& database);

// The lines without their handles: files without handles get them from each reader on its own.
std::vector<std::string> withoutHandles(std::vector<std::string> view);

// The first attribute with this tag in model space, or a null id.
KyDbObjectId findAttribute(KyDbDatabase& database, const std::u16string& tag);

std::vector<std::string> lines(const std::string& text);

}  // namespace ky::dxf::test
