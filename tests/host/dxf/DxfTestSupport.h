#pragma once

#include "host/dxf/Tag.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ky::dxf::test {

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view data);
std::string fixturePath(std::string_view name);
// The folder of real drawings, or nothing when this clone lacks it.
std::optional<std::string> corpusDir();
std::vector<std::string> corpusFiles();
// A fresh folder for files a test writes.
std::string scratchDir();

// Groups from "code\nvalue\n" lines, one group per pair: DXF text written inline in a test.
std::string dxfText(std::initializer_list<std::pair<int, std::string_view>> groups);

// The independent reader: Debian's ezdxf under the system interpreter.
bool hasEzdxf();
// Runs tests/host/dxf/ezdxf_view.py on a file; its output lists what ezdxf sees.
std::string ezdxfView(const std::string& path, std::string* errors = nullptr);

// Has ezdxf save `source` as binary DXF at `target`.
bool ezdxfSaveBinary(const std::string& source, const std::string& target);

// Code and value of each group, for comparing two files group by group.
std::vector<std::string> groupTexts(const TagList& tags);

}  // namespace ky::dxf::test
