// Feeds arbitrary bytes, ASCII or binary DXF, to the DXF reader: it must never crash, hang or
// read out of bounds. Whatever it accepts must write out and read back as the same groups, and a
// drawing opened from it must save into a file that reads back as the same drawing: the second
// reading writes out exactly as the first.
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void differs(const char* what, const std::string& first, const std::string& second) {
  std::size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  std::fprintf(stderr, "%s: the second reading differs from the first at byte %zu\n", what, at);
  std::abort();
}

void checkGroups(std::string_view bytes) {
  ky::dxf::DxfResult<ky::dxf::DxfFile> file = ky::dxf::readDxfFile(bytes);
  if (!file) return;
  std::string written = ky::dxf::writeDxfFile(file.value());
  ky::dxf::DxfResult<ky::dxf::DxfFile> reread = ky::dxf::readDxfFile(written);
  if (!reread) differs("groups", written, "");
  std::string rewritten = ky::dxf::writeDxfFile(reread.value());
  if (rewritten != written) differs("groups", written, rewritten);
}

// Reading a drawing makes up what it lacks (an R12 file has no named objects dictionary, for
// one) with new handles, which the writer does not write but counts in $HANDSEED: each save of
// such a drawing raises the seed. The seed's value is therefore left out of the comparison.
std::string withoutHandleSeed(std::string text) {
  for (std::size_t name = text.find("\n$HANDSEED"); name != std::string::npos;
       name = text.find("\n$HANDSEED", name + 1)) {
    std::size_t code = text.find('\n', name + 1);
    std::size_t value = code == std::string::npos ? code : text.find('\n', code + 1);
    std::size_t end = value == std::string::npos ? value : text.find_first_of("\r\n", value + 1);
    if (end != std::string::npos) text.erase(value + 1, end - value - 1);
  }
  return text;
}

void checkDrawing(std::string_view bytes) {
  ky::dxf::DxfResult<std::unique_ptr<KyDbDatabase>> first = ky::dxf::readDxfDrawing(bytes);
  if (!first) return;
  std::string written = ky::dxf::writeDxfDrawing(*first.value());
  ky::dxf::DxfResult<std::unique_ptr<KyDbDatabase>> second = ky::dxf::readDxfDrawing(written);
  if (!second) differs("drawing", written, "");
  std::string rewritten = ky::dxf::writeDxfDrawing(*second.value());
  if (withoutHandleSeed(rewritten) != withoutHandleSeed(written)) differs("drawing", written, rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkGroups(bytes);
  checkDrawing(bytes);
  return 0;
}
