// Feeds arbitrary bytes to the DXF reader: it must never crash, hang or read out of bounds, and
// whatever it accepts must write out and read back as the same groups.
#include "host/dxf/DxfFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ky::dxf::DxfResult<ky::dxf::DxfFile> file = ky::dxf::readDxfFile(bytes);
    if (!file)
        return 0;
    std::string written = ky::dxf::writeDxfFile(file.value());
    ky::dxf::DxfResult<ky::dxf::DxfFile> reread = ky::dxf::readDxfFile(written);
    if (!reread || ky::dxf::writeDxfFile(reread.value()) != written)
        std::abort();
    return 0;
}
