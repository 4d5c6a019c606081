// Feeds arbitrary bytes to the DXF reader: it must never crash, hang or read out of bounds;
// whatever it accepts must write out and read back as the same groups, and a drawing opened
// from it must save into a file that opens again.
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ky::dxf::DxfResult<ky::dxf::DxfFile> file = ky::dxf::readDxfFile(bytes);
  if (!file) return 0;
  std::string written = ky::dxf::writeDxfFile(file.value());
  ky::dxf::DxfResult<ky::dxf::DxfFile> reread = ky::dxf::readDxfFile(written);
  if (!reread || ky::dxf::writeDxfFile(reread.value()) != written) std::abort();
  ky::dxf::DxfResult<std::unique_ptr<KyDbDatabase>> database = ky::dxf::readDxfDrawing(bytes);
  if (!database) return 0;
  if (!ky::dxf::readDxfDrawing(ky::dxf::writeDxfDrawing(*database.value()))) std::abort();
  return 0;
}
