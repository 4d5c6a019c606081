// dxflib_count FILE: reads a DXF file with Debian's dxflib and counts its layers, block
// references and attributes; the peer the whole-program benchmark times kyhost against.
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <iostream>

namespace {

class Counter : public DL_CreationAdapter {
 public:
  void addLayer(const DL_LayerData&) override { ++layers; }
  void addInsert(const DL_InsertData&) override { ++references; }
  void addAttribute(const DL_AttributeData&) override { ++attributes; }

  long layers = 0;
  long references = 0;
  long attributes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dxflib_count FILE\n";
    return 2;
  }
  Counter counter;
  DL_Dxf dxf;
  if (!dxf.in(argv[1], &counter)) {
    std::cerr << "dxflib_count: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::cout << counter.layers << " layers, " << counter.references << " references, " << counter.attributes
            << " attributes\n";
  return 0;
}
