#include "host/dxf/DxfError.h"

namespace ky::dxf {

std::string DxfError::text() const {
  switch (position) {
    case Position::None:
      return message;
    case Position::Line:
      return "line " + std::to_string(where) + ": " + message;
    case Position::Byte:
      return "byte " + std::to_string(where) + ": " + message;
  }
  return message;
}

}  // namespace ky::dxf
