// The drawing side of the binding. This build's host has no reader from DXF into the drawing
// database, so every line that needs a drawing says so instead of pretending to work.

#include "host/shell/HostBinding.h"

namespace ky::shell {
namespace {

const char* const kNoDrawings =
    "a host that opens drawings (this build has no DXF reader into the drawing database)";

}  // namespace

Problem HostBinding::openDrawing(std::string_view) { return kNoDrawings; }
Problem HostBinding::saveDrawing(std::string_view) { return kNoDrawings; }
Problem HostBinding::openSample() { return kNoDrawings; }
Problem HostBinding::editObject(std::uint64_t) { return kNoDrawings; }
Problem HostBinding::selectObjects(const std::vector<std::uint64_t>&) { return kNoDrawings; }
Problem HostBinding::planFault(std::string_view, std::uint64_t, int) { return kNoDrawings; }

PropertyReading HostBinding::entityProperty(std::uint64_t, Property) { return {{}, kNoDrawings}; }
bool HostBinding::objectExists(std::uint64_t) { return false; }
std::vector<EntityDump> HostBinding::blockReferences() { return {}; }

}  // namespace ky::shell
