// kydxf_generate OUT REFERENCES [LAYERS STYLES [ATTRIBUTES]]: writes the benchmarks' attribute drawing to a
// file, for the whole-program benchmark and for profiling.
#include "bench/AttributeDrawingGenerator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Takes a whole decimal number or nothing: an empty text and "12x" are both refused, and the count
// then keeps its old value.
bool parseCount(const char* text, std::size_t& count) {
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') return false;
  count = static_cast<std::size_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ky::bench::DrawingShape shape;
  // Layers and styles come as a pair, so four arguments in argv are refused. Counts left out keep
  // the defaults of the shape.
  bool counted = (argc == 3 || argc == 5 || argc == 6) && parseCount(argv[2], shape.references) &&
                 (argc == 3 || (parseCount(argv[3], shape.layers) && parseCount(argv[4], shape.styles))) &&
                 (argc != 6 || parseCount(argv[5], shape.attributes));
  if (!counted) {
    std::cerr << "usage: " << argv[0] << " OUT REFERENCES [LAYERS STYLES [ATTRIBUTES]]\n";
    return 2;
  }
  // Binary mode keeps the CR LF line ends as generated, where text mode on Windows would add a
  // second CR.
  std::ofstream out(argv[1], std::ios::binary);
  std::string drawing = ky::bench::generateAttributeDrawing(shape);
  out.write(drawing.data(), static_cast<std::streamsize>(drawing.size()));
  // A failed open or write stays recorded in the stream, so this one check after flushing catches
  // both.
  if (!out.flush()) {
    std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
