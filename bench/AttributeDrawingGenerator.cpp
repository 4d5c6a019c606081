/*
 * Builds a DXF drawing in memory as three strings of code and value lines: the tables with the
 * block definition, the entities, and the header, which goes in front when they are joined. The
 * header is made last because it states the first unused handle, known only once every entity is
 * numbered. Generated handles start at 0x100 and run on from the tables into the entities, while
 * tables, block records and the block's two ends have fixed handles below that, so the two ranges
 * cannot meet.
 */
#include "bench/AttributeDrawingGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace ky::bench {

namespace {

// Appends groups to a string owned by the caller, which must outlive the emitter, and hands out
// handles by counting up. An emitter that continues another's drawing has to start from that one's
// seed, or handles would repeat.
class Emitter {
 public:
  explicit Emitter(std::string& out, unsigned long firstHandle = 0x100) : m_out(out), m_next(firstHandle) {}

  // A group is two lines, the code padded to three places and then the value, each ended by CR LF.
  // The value goes out as it is, so a line break inside it would put every later pair out of step.
  void group(int code, const std::string& value) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%3d\r\n", code);
    m_out += prefix;
    m_out += value;
    m_out += "\r\n";
  }
  std::string handle() { return hex(m_next++); }
  // Handles are written as upper-case hexadecimal without a prefix: 266 becomes 10A.
  static std::string hex(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lX", value);
    return text;
  }
  // The next handle, read without using it up.
  unsigned long seed() const { return m_next; }

 private:
  std::string& m_out;
  unsigned long m_next;
};

// The block record of TB, named as owner by everything in the definition; the BLOCK_RECORD table
// has to give the record this same handle.
constexpr const char* kBlockRecord = "21";
constexpr const char* kTags[] = {"TITLE", "NUMBER", "DATE", "AUTHOR"};

// The names of the n-th layer and text style; the first of each is the one every drawing has.
std::string layerName(std::size_t n) { return n == 0 ? "0" : "LAYER_" + std::to_string(n); }
std::string styleName(std::size_t n) { return n == 0 ? "Standard" : "Style_" + std::to_string(n); }

// Definitions and attributes both take their tags from here, so equal indexes match: 3 gives
// AUTHOR and 4 gives TAG_4.
std::string tagName(std::size_t index) { return index < 4 ? kTags[index] : "TAG_" + std::to_string(index); }

struct Names {
  std::string layer;
  std::string style;
};

// The offset from the insertion point equals the definition's offset from the block's origin:
// index 3 of a reference at (150, 30) stands at (151, 36), its definition at (1, 6).
void emitAttribute(Emitter& out, const std::string& owner, std::size_t index, double x, double y, const Names& names) {
  out.group(0, "ATTRIB");
  out.group(5, out.handle());
  out.group(330, owner);
  out.group(100, "AcDbEntity");
  out.group(8, names.layer);
  out.group(100, "AcDbText");
  out.group(10, std::to_string(x + 1.0));
  out.group(20, std::to_string(y + 2.0 * static_cast<double>(index)));
  out.group(30, "0.0");
  out.group(40, "2.5");
  // The sheet is the reference's x, so references in one column share their texts: numbers 3 and
  // 1003 both say sheet 150.
  out.group(1, "Value " + std::to_string(index) + " of sheet " + std::to_string(static_cast<long>(x)));
  out.group(7, names.style);
  out.group(100, "AcDbAttribute");
  out.group(280, "0");
  out.group(2, tagName(index));
  out.group(70, "0");
  out.group(280, "1");
}

void emitReference(Emitter& out, const std::string& space, std::size_t n, const DrawingShape& shape) {
  // A thousand references fill a row, 50 apart, and rows are 30 apart: number 2503 stands at
  // (25150, 60).
  double x = static_cast<double>(n % 1000) * 50.0;
  double y = static_cast<double>(n / 1000) * 30.0;
  // Taken before the attributes are numbered, since they and the SEQEND name it as their owner.
  // With four attributes a reference uses six handles.
  std::string insert = out.handle();
  out.group(0, "INSERT");
  out.group(5, insert);
  out.group(330, space);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
  out.group(100, "AcDbBlockReference");
  // Announces that attributes follow, up to the SEQEND.
  out.group(66, "1");
  out.group(2, "TB");
  out.group(10, std::to_string(x));
  out.group(20, std::to_string(y));
  out.group(30, "0.0");
  // One layer and one style serve all attributes of a reference, chosen in turn by its number:
  // with two layers, number 3 uses LAYER_1. The INSERT itself stays on layer 0.
  Names names{layerName(n % shape.layers), styleName(n % shape.styles)};
  for (std::size_t index = 0; index < shape.attributes; ++index) emitAttribute(out, insert, index, x, y, names);
  out.group(0, "SEQEND");
  out.group(5, out.handle());
  out.group(330, insert);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
}

// Stops after the subclass marker, so the caller adds the groups that belong to it. The handle is
// given, not counted.
void emitBlockEntity(Emitter& out, const char* type, const char* handle, const char* subclass) {
  out.group(0, type);
  out.group(5, handle);
  out.group(330, kBlockRecord);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
  out.group(100, subclass);
}

void emitAttributeDefinition(Emitter& out, std::size_t index) {
  out.group(0, "ATTDEF");
  out.group(5, out.handle());
  out.group(330, kBlockRecord);
  out.group(100, "AcDbEntity");
  out.group(8, "0");
  out.group(100, "AcDbText");
  out.group(10, "1.0");
  out.group(20, std::to_string(2.0 * static_cast<double>(index)));
  out.group(30, "0.0");
  out.group(40, "2.5");
  out.group(1, "");
  out.group(100, "AcDbAttributeDefinition");
  out.group(280, "0");
  out.group(3, "Enter " + tagName(index));
  out.group(2, tagName(index));
  out.group(70, "0");
  out.group(280, "1");
}

// The definition the references name: its attribute definitions match their attributes.
void emitBlocks(Emitter& out, const DrawingShape& shape) {
  out.group(0, "SECTION");
  out.group(2, "BLOCKS");
  emitBlockEntity(out, "BLOCK", "22", "AcDbBlockBegin");
  out.group(2, "TB");
  out.group(70, "2");
  out.group(10, "0.0");
  out.group(20, "0.0");
  out.group(30, "0.0");
  out.group(3, "TB");
  for (std::size_t index = 0; index < shape.attributes; ++index) emitAttributeDefinition(out, index);
  emitBlockEntity(out, "ENDBLK", "23", "AcDbBlockEnd");
  out.group(0, "ENDSEC");
}

// The count comes before the records, so callers pass the number they go on to write.
void emitTableHead(Emitter& out, const char* name, const char* handle, std::size_t count) {
  out.group(0, "TABLE");
  out.group(2, name);
  out.group(5, handle);
  out.group(330, "0");
  out.group(100, "AcDbSymbolTable");
  out.group(70, std::to_string(count));
}

// The groups every table record begins with: its type, handle, table, subclasses, name and flags.
void emitRecordHead(Emitter& out, const char* type, const char* table, const char* subclass, const std::string& name) {
  out.group(0, type);
  out.group(5, out.handle());
  out.group(330, table);
  out.group(100, "AcDbSymbolTableRecord");
  out.group(100, subclass);
  out.group(2, name);
  out.group(70, "0");
}

void emitLinetypeTable(Emitter& out) {
  constexpr const char* kLinetypes[] = {"ByBlock", "ByLayer", "Continuous"};
  emitTableHead(out, "LTYPE", "5", std::size(kLinetypes));
  for (const char* name : kLinetypes) {
    emitRecordHead(out, "LTYPE", "5", "AcDbLinetypeTableRecord", name);
    out.group(3, "");
    out.group(72, "65");
    // No dash elements and a pattern length of zero make a solid line.
    out.group(73, "0");
    out.group(40, "0.0");
  }
  out.group(0, "ENDTAB");
}

void emitLayerTable(Emitter& out, std::size_t layers) {
  emitTableHead(out, "LAYER", "2", layers);
  for (std::size_t n = 0; n < layers; ++n) {
    emitRecordHead(out, "LAYER", "2", "AcDbLayerTableRecord", layerName(n));
    // Keeps to colours 1 to 255, as 0 and 256 mean ByBlock and ByLayer: layer 254 gets 255 and
    // layer 255 starts again at 1.
    out.group(62, std::to_string(1 + n % 255));
    out.group(6, "Continuous");
  }
  out.group(0, "ENDTAB");
}

void emitStyleTable(Emitter& out, std::size_t styles) {
  emitTableHead(out, "STYLE", "3", styles);
  for (std::size_t n = 0; n < styles; ++n) {
    emitRecordHead(out, "STYLE", "3", "AcDbTextStyleTableRecord", styleName(n));
    // A height of zero leaves it open, so each text brings its own.
    out.group(40, "0.0");
    out.group(41, "1.0");
    out.group(50, "0.0");
    out.group(71, "0");
    out.group(42, "2.5");
    out.group(3, "txt");
    out.group(4, "");
  }
  out.group(0, "ENDTAB");
}

}  // namespace

std::string generateAttributeDrawing(std::size_t references) {
  // Layers, styles and attributes keep the defaults of the shape.
  return generateAttributeDrawing(DrawingShape{references});
}

std::string generateAttributeDrawing(const DrawingShape& shape) {
  std::string tables;
  Emitter table(tables);
  table.group(0, "SECTION");
  table.group(2, "TABLES");
  emitLinetypeTable(table);
  emitLayerTable(table, std::max<std::size_t>(shape.layers, 1));
  emitStyleTable(table, std::max<std::size_t>(shape.styles, 1));
  emitTableHead(table, "BLOCK_RECORD", "1", 2);
  // Written out here because these records need fixed handles: 1F owns the references and the
  // other owns the definition.
  for (const auto& [handle, name] : {std::pair{"1F", "*Model_Space"}, std::pair{kBlockRecord, "TB"}}) {
    table.group(0, "BLOCK_RECORD");
    table.group(5, handle);
    table.group(330, "1");
    table.group(100, "AcDbSymbolTableRecord");
    table.group(100, "AcDbBlockTableRecord");
    table.group(2, name);
  }
  table.group(0, "ENDTAB");
  table.group(0, "ENDSEC");
  emitBlocks(table, shape);

  std::string body;
  body.reserve(shape.references * 1400);
  // The seed must be read after the blocks are written. With the default shape ten handles are
  // gone by then, so the first reference is 10A; the editor benchmark computes that handle from
  // the same order of tables.
  Emitter out(body, table.seed());
  out.group(0, "SECTION");
  out.group(2, "ENTITIES");
  for (std::size_t n = 0; n < shape.references; ++n) emitReference(out, "1F", n, shape);
  out.group(0, "ENDSEC");
  out.group(0, "EOF");

  std::string drawing;
  drawing.reserve(tables.size() + body.size() + 256);
  Emitter header(drawing);
  header.group(0, "SECTION");
  header.group(2, "HEADER");
  header.group(9, "$ACADVER");
  header.group(1, "AC1032");
  header.group(9, "$HANDSEED");
  header.group(5, Emitter::hex(out.seed()));
  header.group(0, "ENDSEC");
  drawing += tables;
  drawing += body;
  return drawing;
}

}  // namespace ky::bench
