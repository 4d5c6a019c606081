#include "bench/AttributeDrawingGenerator.h"

#include <cstdio>

namespace ky::bench {

namespace {

class Emitter {
 public:
  explicit Emitter(std::string& out) : m_out(out) {}

  void group(int code, const std::string& value) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%3d\r\n", code);
    m_out += prefix;
    m_out += value;
    m_out += "\r\n";
  }
  std::string handle() { return hex(m_next++); }
  static std::string hex(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lX", value);
    return text;
  }
  unsigned long seed() const { return m_next; }

 private:
  std::string& m_out;
  unsigned long m_next = 0x100;
};

constexpr const char* kTags[] = {"TITLE", "NUMBER", "DATE", "AUTHOR"};

void emitAttribute(Emitter& out, const std::string& owner, int index, double x, double y) {
  out.group(0, "ATTRIB");
  out.group(5, out.handle());
  out.group(330, owner);
  out.group(100, "AcDbEntity");
  out.group(8, "TITLE");
  out.group(100, "AcDbText");
  out.group(10, std::to_string(x + 1.0));
  out.group(20, std::to_string(y + 2.0 * index));
  out.group(30, "0.0");
  out.group(40, "2.5");
  out.group(1, "Value " + std::to_string(index) + " of sheet " + std::to_string(static_cast<long>(x)));
  out.group(7, "Standard");
  out.group(100, "AcDbAttribute");
  out.group(280, "0");
  out.group(2, kTags[index]);
  out.group(70, "0");
  out.group(280, "1");
}

void emitReference(Emitter& out, const std::string& space, std::size_t n) {
  double x = static_cast<double>(n % 1000) * 50.0;
  double y = static_cast<double>(n / 1000) * 30.0;
  std::string insert = out.handle();
  out.group(0, "INSERT");
  out.group(5, insert);
  out.group(330, space);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
  out.group(100, "AcDbBlockReference");
  out.group(66, "1");
  out.group(2, "TB");
  out.group(10, std::to_string(x));
  out.group(20, std::to_string(y));
  out.group(30, "0.0");
  for (int index = 0; index < 4; ++index) emitAttribute(out, insert, index, x, y);
  out.group(0, "SEQEND");
  out.group(5, out.handle());
  out.group(330, insert);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
}

void emitLayerTable(Emitter& out) {
  out.group(0, "TABLE");
  out.group(2, "LAYER");
  out.group(5, "2");
  out.group(330, "0");
  out.group(100, "AcDbSymbolTable");
  out.group(70, "2");
  const char* layers[][2] = {{"0", "10"}, {"TITLE", "11"}};
  for (const auto& [name, handle] : layers) {
    out.group(0, "LAYER");
    out.group(5, handle);
    out.group(330, "2");
    out.group(100, "AcDbSymbolTableRecord");
    out.group(100, "AcDbLayerTableRecord");
    out.group(2, name);
    out.group(70, "0");
    out.group(62, "7");
    out.group(6, "Continuous");
  }
  out.group(0, "ENDTAB");
}

}  // namespace

std::string generateAttributeDrawing(std::size_t references) {
  std::string body;
  body.reserve(references * 1400);
  Emitter out(body);
  out.group(0, "SECTION");
  out.group(2, "ENTITIES");
  for (std::size_t n = 0; n < references; ++n) emitReference(out, "1F", n);
  out.group(0, "ENDSEC");
  out.group(0, "EOF");

  std::string head;
  Emitter header(head);
  header.group(0, "SECTION");
  header.group(2, "HEADER");
  header.group(9, "$ACADVER");
  header.group(1, "AC1032");
  header.group(9, "$HANDSEED");
  header.group(5, Emitter::hex(out.seed()));
  header.group(0, "ENDSEC");
  header.group(0, "SECTION");
  header.group(2, "TABLES");
  emitLayerTable(header);
  header.group(0, "TABLE");
  header.group(2, "BLOCK_RECORD");
  header.group(5, "1");
  header.group(330, "0");
  header.group(100, "AcDbSymbolTable");
  header.group(70, "1");
  header.group(0, "BLOCK_RECORD");
  header.group(5, "1F");
  header.group(330, "1");
  header.group(100, "AcDbSymbolTableRecord");
  header.group(100, "AcDbBlockTableRecord");
  header.group(2, "*Model_Space");
  header.group(0, "ENDTAB");
  header.group(0, "ENDSEC");
  return head + body;
}

}  // namespace ky::bench
