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
// The folder of real drawings: $KY_CORPUS_DIR (the build passes the folder it was configured
// with, ../shared/corpus beside the checkout unless told otherwise), or nothing when it is absent.
std::optional<std::string> corpusDir();
// Where the corpus is looked for, for a message when it is absent.
std::string corpusDirWanted();
std::vector<std::string> corpusFiles();
// Every DXF fixture, those the fuzzers found included, then the corpus.
std::vector<std::string> drawingFiles();
// A fresh folder for files a test writes.
std::string scratchDir();

// Groups from "code\nvalue\n" lines, one group per pair: DXF text written inline in a test.
std::string dxfText(std::initializer_list<std::pair<int, std::string_view>> groups);
// The same ended by 0/EOF, as a whole file is.
std::string dxfFile(std::initializer_list<std::pair<int, std::string_view>> groups);

// The independent reader: Debian's ezdxf under the system interpreter.
bool hasEzdxf();
// Runs tests/host/dxf/ezdxf_view.py on a file; its output lists what ezdxf sees (the line that
// names the file left out).
std::string ezdxfView(const std::string& path, std::string* errors = nullptr);

// What ezdxf sees of one file: whether it could read it, its audit errors, one line per
// attribute (the form of DrawingView's attributeView) and the entity counts of each block.
struct EzdxfView {
  bool readable = false;
  int auditErrors = 0;
  std::vector<std::string> attributes;
  std::vector<std::string> counts;
  std::string problems;
};
// The views of several files, read in one run of the independent reader.
std::vector<EzdxfView> ezdxfViews(const std::vector<std::string>& paths);

// Has ezdxf save `source` as binary DXF at `target`.
bool ezdxfSaveBinary(const std::string& source, const std::string& target);

// The saved file's ATTRIB with this tag: its groups, found the way other programs find them;
// none when the file cannot be read or has no such attribute.
TagList savedAttribute(const std::string& data, std::string_view tag);

// Code and value of each group, for comparing two files group by group.
std::vector<std::string> groupTexts(const TagList& tags);

}  // namespace ky::dxf::test
