// Writes the generated drawing of N block references with attributes to a file, for the
// browser tests' measurement: kydrawing_gen N FILE.

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/AttributeDrawingGenerator.h"

int main(int argc, char** argv) {
  std::size_t references = 0;
  std::string_view count = argc == 3 ? argv[1] : "";
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), references);
  if (argc != 3 || error != std::errc() || end != count.data() + count.size()) {
    std::cerr << "usage: kydrawing_gen REFERENCES FILE\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << ky::bench::generateAttributeDrawing(references);
  if (!out.flush()) {
    std::cerr << "kydrawing_gen: cannot write " << argv[2] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
