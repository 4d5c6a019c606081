/*
 * Feeds generated drawings with extreme, broken or self-referring content to the reader and checks
 * that each is either refused with the expected message or loaded, picked, saved and read back
 * with the same number of entities. DrawingText writes the groups, hostileCases lists the drawings
 * with what must happen to them, and one parameterized test runs every case. Picks go through both
 * the plain walk and the index, which must agree. The drawings are made inside the test, not when
 * the list is built.
 */
#include "host/dxf/DxfDrawing.h"

#include "host/db/KyDbAll.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickIndex.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Sizes of the generated drawings; the sanitizer build runs them smaller.
#ifndef KY_HOSTILE_ENTITIES
#define KY_HOSTILE_ENTITIES 100000
#endif
#ifndef KY_HOSTILE_DEPTH
// Number of blocks in the nestedChain drawing, each inside the one before.
#define KY_HOSTILE_DEPTH 10000
#endif
#ifndef KY_HOSTILE_STRING_BYTES
// Length of the one TEXT value in the HugeString case.
#define KY_HOSTILE_STRING_BYTES 100000000
#endif

namespace ky::dxf {
namespace {

// Drawings written group by group, each object with a handle of its own unless a case gives
// it one.
class DrawingText {
 public:
  // Pads the code to three places, as DXF files do: 5 becomes "  5" and 100 stays. The test before
  // the subtraction matters, because 3 minus a longer size would wrap around to a huge count.
  DrawingText& group(int code, std::string_view value) {
    std::string codeText = std::to_string(code);
    m_text.append(codeText.size() < 3 ? 3 - codeText.size() : 0, ' ').append(codeText).append("\n");
    m_text.append(value).append("\n");
    return *this;
  }
  // The handle comes directly after the type; groups of the object's own are chained behind it.
  DrawingText& object(std::string_view type) { return group(0, type).group(5, nextHandle()); }
  // Runs from (x, y) to (x + 1, y + 1), so the point half a unit along both axes lies on it. The
  // pick points below count on this.
  DrawingText& line(double x, double y) {
    object("LINE").group(8, "0");
    return point(10, x, y).point(11, x + 1.0, y + 1.0);
  }
  DrawingText& point(int code, double x, double y) {
    // The codes of x, y and z are ten apart: 10 goes with 20 and 30, 11 with 21 and 31.
    return group(code, number(x)).group(code + 10, number(y)).group(code + 20, "0.0");
  }
  // With attributes set, group 66 announces ATTRIB objects after the reference; the caller must
  // add them and close them with seqend, unless the case is about leaving that out.
  DrawingText& insert(std::string_view block, double x, double y, bool attributes = false) {
    object("INSERT").group(8, "0");
    if (attributes) group(66, "1");
    return group(2, block).point(10, x, y);
  }
  DrawingText& attribute(std::string_view tag, std::string_view value) {
    object("ATTRIB").group(8, "0").point(10, 0.0, 0.0).group(40, "1.0").group(1, value);
    return group(2, tag).group(70, "0");
  }
  DrawingText& seqend() { return object("SEQEND").group(8, "0"); }
  DrawingText& beginBlock(std::string_view name) {
    object("BLOCK").group(8, "0").group(2, name).group(70, "0");
    return point(10, 0.0, 0.0).group(3, name);
  }
  DrawingText& endBlock() { return object("ENDBLK").group(8, "0"); }
  DrawingText& beginSection(std::string_view name) { return group(0, "SECTION").group(2, name); }
  DrawingText& endSection() { return group(0, "ENDSEC"); }
  // Adds the end of the file to the text, so it must be the last call and be made once.
  std::string file() {
    group(0, "EOF");
    return m_text;
  }

 private:
  static std::string number(double value) { return std::to_string(value); }
  std::string nextHandle() {
    char text[20];
    // Counts up in hexadecimal from 100, the form in which DXF writes handles. The first object of
    // a drawing therefore has handle 100, which the DanglingHandles case expects in its message.
    std::snprintf(text, sizeof text, "%X", m_nextHandle++);
    return text;
  }

  std::string m_text;
  unsigned m_nextHandle = 0x100;
};

// Blocks as given, then model space from `entities`.
std::string withBlocks(const std::function<void(DrawingText&)>& blocks,
                       const std::function<void(DrawingText&)>& entities) {
  // Both callbacks write to the same DrawingText, so handles stay unique across blocks and model
  // space.
  DrawingText text;
  text.beginSection("BLOCKS");
  blocks(text);
  text.endSection().beginSection("ENTITIES");
  entities(text);
  return text.endSection().file();
}

std::string modelSpace(const std::function<void(DrawingText&)>& entities) {
  return withBlocks([](DrawingText&) {}, entities);
}

// Takes the coordinate as text, so that a case can write something like 1e999, which is not the
// printed form of any double.
std::string oneLineWith(std::string_view x) {
  return test::dxfFile({{0, "SECTION"},
                        {2, "ENTITIES"},
                        {0, "LINE"},
                        {5, "100"},
                        {8, "0"},
                        {10, x},
                        {20, "0.0"},
                        {30, "0.0"},
                        {11, "1.0"},
                        {21, "1.0"},
                        {31, "0.0"},
                        {0, "ENDSEC"}});
}

std::string oneTextWith(std::string_view value) {
  // The callback holds a view of the value; modelSpace runs it before returning, while the
  // caller's string is still alive.
  return modelSpace([value](DrawingText& text) {
    text.object("TEXT").group(8, "0").point(10, 0.0, 0.0).group(40, "2.5").group(1, value);
  });
}

// Block B0 holds a reference to B1, and so on; the last holds a line.
std::string nestedChain(int depth) {
  // With depth 3, B0 refers to B1, B1 to B2, and B2 holds the line. A block is referred to before
  // it is defined, so names must resolve forward too.
  return withBlocks(
      [depth](DrawingText& text) {
        for (int level = 0; level < depth; ++level) {
          text.beginBlock("B" + std::to_string(level));
          if (level + 1 < depth) {
            text.insert("B" + std::to_string(level + 1), 0.0, 0.0);
          } else {
            text.line(0.0, 0.0);
          }
          text.endBlock();
        }
      },
      [](DrawingText& text) { text.insert("B0", 10.0, 10.0); });
}

// Each level holds `width` references to the next one, so that a walk that does not measure a
// block once meets width^levels references.
std::string nestedFan(int levels, int width) {
  // With 12 levels of 8 the file holds 96 entities in its blocks, yet a full walk would reach 8 to
  // the 12th, about 69 billion lines.
  return withBlocks(
      [levels, width](DrawingText& text) {
        for (int level = 0; level < levels; ++level) {
          text.beginBlock("F" + std::to_string(level));
          for (int i = 0; i < width; ++i) {
            if (level + 1 < levels) {
              text.insert("F" + std::to_string(level + 1), 0.0, 0.0);
            } else {
              text.line(i, 0.0);
            }
          }
          text.endBlock();
        }
      },
      [](DrawingText& text) { text.insert("F0", 10.0, 10.0); });
}

// The drawing is a function, so its text, up to 100 MB for one case, exists only while its test
// runs.
struct HostileCase {
  const char* name;
  std::function<std::string()> drawing;
  // What the error must say; null when the drawing must load.
  const char* error;
  // Whether the pick walks into nested blocks at a point near the drawing's one reference.
  bool nested = false;
  // Where the pick must find that reference.
  std::vector<KyGePoint3d> hits = {};
};

// A case with an error text must be refused with a message that contains it; the others must load
// and keep their entity count through a save. Hit points lie on a line drawn through the
// reference, inserted at (10, 10).
std::vector<HostileCase> hostileCases() {
  return {
      {"ManyEntities",
       [] {
         return modelSpace([](DrawingText& text) {
           // Lays the lines out in rows of 1000, so 100000 of them fill 100 rows.
           for (int i = 0; i < KY_HOSTILE_ENTITIES; ++i) text.line(i % 1000, i / 1000);
         });
       },
       nullptr},
      {"HugeVertexCount",
       [] {
         return modelSpace([](DrawingText& text) {
           // Group 90 claims two billion vertices and two follow, so the count cannot serve as the
           // amount of memory to set aside.
           text.object("LWPOLYLINE").group(8, "0").group(90, "2000000000").group(70, "0");
           text.group(10, "0.0").group(20, "0.0").group(10, "5.0").group(20, "5.0");
         });
       },
       nullptr},
      {"NegativeVertexCount",
       [] {
         return modelSpace([](DrawingText& text) {
           // A count below zero must not turn into a huge unsigned size; the one vertex that
           // follows still loads.
           text.object("LWPOLYLINE").group(8, "0").group(90, "-5").group(70, "0");
           text.group(10, "0.0").group(20, "0.0");
         });
       },
       nullptr},
      {"HugeString", [] { return oneTextWith(std::string(KY_HOSTILE_STRING_BYTES, 'x')); }, nullptr},
      {"HugeGroupCode",
       [] {
         // The code does not fit in an int, the type that dxfFile takes, so the group is put in
         // front as raw text.
         return test::dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}).insert(0, "99999999999\nx\n");
       },
       "group code"},
      {"NotANumberCoordinate", [] { return oneLineWith("nan"); }, "nan"},
      {"InfiniteCoordinate", [] { return oneLineWith("inf"); }, "inf"},
      {"OverflowingCoordinate", [] { return oneLineWith("1e999"); }, "1e999"},
      {"InvalidUtf8", [] { return oneTextWith("bad \xff\xfe \xc3 end \xed\xa0\x80"); }, nullptr},
      {"BrokenUnicodeEscapes", [] { return oneTextWith("\\U+D800 \\U+ZZZZ \\U+12 \\U+0000 \\U+"); }, nullptr},
      {"DuplicateHandles",
       [] {
         return test::dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},  {5, "30"}, {8, "0"},  {10, "0"},
                               {20, "0"},      {30, "0"},       {11, "1"},    {21, "1"}, {31, "0"}, {0, "LINE"},
                               {5, "30"},      {8, "0"},        {10, "2"},    {20, "2"}, {30, "0"}, {11, "3"},
                               {21, "3"},      {31, "0"},       {0, "ENDSEC"}});
       },
       "handle 30 is already used at line 5"},
      {"DanglingHandles",
       [] {
         return modelSpace([](DrawingText& text) {
           // Groups 347 and 390 also point to nothing, but it is the missing owner that gets the
           // drawing refused.
           text.object("LINE").group(330, "FFFF").group(8, "0").group(347, "EEEE").group(390, "DDDD");
           text.point(10, 0.0, 0.0).point(11, 1.0, 1.0);
         });
       },
       "the owner FFFF of LINE 100 is not in the file"},
      {"HugeHandle",
       [] {
         // Twenty hexadecimal digits are 80 bits, more than a 64-bit handle can hold.
         return test::dxfFile({{0, "SECTION"},
                               {2, "ENTITIES"},
                               {0, "LINE"},
                               {5, "FFFFFFFFFFFFFFFFFFFF"},
                               {8, "0"},
                               {10, "0"},
                               {20, "0"},
                               {30, "0"},
                               {11, "1"},
                               {21, "1"},
                               {31, "0"},
                               {0, "ENDSEC"}});
       },
       "bad handle 'FFFFFFFFFFFFFFFFFFFF'"},
      {"AttributeWithoutSeqend",
       [] {
         // The section ends right after the ATTRIB, where SEQEND should be.
         return withBlocks([](DrawingText& text) { text.beginBlock("TAGGED").line(0.0, 0.0).endBlock(); },
                           [](DrawingText& text) { text.insert("TAGGED", 0.0, 0.0, true).attribute("NAME", "value"); });
       },
       "INSERT has attributes that do not end with SEQEND"},
      {"AttributesRunIntoTheNextReference",
       [] {
         return withBlocks([](DrawingText& text) { text.beginBlock("TAGGED").line(0.0, 0.0).endBlock(); },
                           [](DrawingText& text) {
                             // The first reference lacks its SEQEND, while the second is complete,
                             // so the second's must not be taken as the end of the first's
                             // attributes.
                             text.insert("TAGGED", 0.0, 0.0, true).attribute("NAME", "one");
                             text.insert("TAGGED", 5.0, 0.0, true).attribute("NAME", "two").seqend();
                           });
       },
       "INSERT has attributes that do not end with SEQEND"},
      {"InsertOfAMissingBlock",
       [] {
         // No block GHOST is defined, yet the drawing must load, and picking near the reference
         // must end.
         return modelSpace(
             [](DrawingText& text) { text.insert("GHOST", 0.0, 0.0, true).attribute("NAME", "value").seqend(); });
       },
       nullptr, true},
      {"BlockThatContainsItself",
       [] {
         return withBlocks(
             [](DrawingText& text) { text.beginBlock("SELF").line(0.0, 0.0).insert("SELF", 2.0, 0.0).endBlock(); },
             [](DrawingText& text) { text.insert("SELF", 10.0, 10.0, true).attribute("NAME", "value").seqend(); });
       },
       nullptr,
       true,
       {{10.5, 10.5, 0.0}, {12.5, 10.5, 0.0}}},
      {"BlocksThatContainEachOther",
       [] {
         return withBlocks(
             [](DrawingText& text) {
               // PING leads to PONG and PONG back to PING, so a check for a block that names
               // itself directly would miss the loop.
               text.beginBlock("PING").insert("PONG", 1.0, 0.0).endBlock();
               text.beginBlock("PONG").insert("PING", 0.0, 1.0).line(0.0, 0.0).endBlock();
             },
             [](DrawingText& text) { text.insert("PING", 10.0, 10.0); });
       },
       nullptr, true},
      {"BlockThatContainsItselfManyTimes",
       [] {
         return withBlocks(
             [](DrawingText& text) {
               text.beginBlock("SELF").line(0.0, 0.0);
               // Eight references to itself per level: a walk limited by depth alone would grow
               // eightfold with every level.
               for (int i = 0; i < 8; ++i) text.insert("SELF", 0.0, 0.0);
               text.endBlock();
             },
             [](DrawingText& text) { text.insert("SELF", 10.0, 10.0); });
       },
       nullptr, true},
      {"DeepNesting", [] { return nestedChain(KY_HOSTILE_DEPTH); }, nullptr, true},
      {"WideNesting", [] { return nestedFan(12, 8); }, nullptr, true, {{10.5, 10.5, 0.0}}},
      {"HugeArray",
       [] {
         return withBlocks([](DrawingText& text) { text.beginBlock("CELL").line(0.0, 0.0).endBlock(); },
                           [](DrawingText& text) {
                             text.object("INSERT").group(100, "AcDbMInsertBlock").group(8, "0").group(2, "CELL");
                             // 32767 columns by 32767 rows is over a billion cells, ten units
                             // apart, so a pick that visits the cells one by one would not end in
                             // useful time. The hit point is on the line of the first cell.
                             text.point(10, 10.0, 10.0).group(70, "32767").group(71, "32767");
                             text.group(44, "10.0").group(45, "10.0");
                           });
       },
       nullptr,
       true,
       {{10.5, 10.5, 0.0}}},
  };
}

// GoogleTest finds this by the argument's namespace and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

class HostileDrawingTest : public ::testing::TestWithParam<HostileCase> {};

std::size_t entityCount(const KyDbDatabase& database) {
  KyDbBlockTable* blocks = nullptr;
  // getSymbolTable is not const, hence the cast; the table is opened for reading.
  EXPECT_EQ(const_cast<KyDbDatabase&>(database).getSymbolTable(blocks, KyDb::kForRead), Qarn::eOk);
  if (blocks == nullptr) return 0;
  std::size_t count = 0;
  // Goes through all block records, not model space alone, so that entities lost from a block
  // definition on saving show up as well.
  for (KyDbObjectId blockId : blocks->recordIds()) {
    KyDbBlockTableRecord* block = nullptr;
    if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk) continue;
    for (KyDbObjectId id : block->entityIds()) {
      ++count;
      KyDbBlockReference* reference = nullptr;
      // An entity that does not open as a block reference has been counted above and has no
      // attributes to add.
      if (kydbOpenObject(reference, id, KyDb::kForRead) != Qarn::eOk) continue;
      count += reference->attributeIds().size();
      reference->close();
    }
    block->close();
  }
  blocks->close();
  return count;
}

// The pick walks nesting through block extents and the hit test, with and without the index;
// both must end and agree: on a line of the reference, beside one within its extents, and far
// away.
void expectPicksEnd(const KyDbDatabase& database) {
  for (const KyGePoint3d& point : {KyGePoint3d{10.5, 10.5, 0.0}, KyGePoint3d{10.9, 10.1, 0.0},
                                   KyGePoint3d{12.5, 10.9, 0.0}, KyGePoint3d{-500.0, 300.0, 0.0}}) {
    // The walk and the index are made anew for every point, so no answer can rest on an earlier
    // pick.
    ed::HitTester walk;
    ed::PickIndex index(database);
    // Says nothing about which entity is right, just that the two agree; that both calls return at
    // all is the other half of the test.
    EXPECT_EQ(index.topLevelAt(point), walk.topLevelAt(database, point)) << point.x << "," << point.y;
  }
}

void expectPicksHit(const KyDbDatabase& database, const std::vector<KyGePoint3d>& points) {
  KyDbObjectId reference;
  {
    KyDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(kydbOpenObject(space, database.modelSpaceId(), KyDb::kForRead), Qarn::eOk);
    ASSERT_FALSE(space->entityIds().empty());
    // The reference must be the last entity of model space, which holds for the cases that list
    // hit points, as they put one reference there.
    reference = space->entityIds().back();
    space->close();
  }
  for (const KyGePoint3d& point : points) {
    // The result must be the outer reference itself, not the line or inner reference that was met
    // inside the block.
    EXPECT_EQ(ed::HitTester().topLevelAt(database, point), reference) << point.x << "," << point.y;
    EXPECT_EQ(ed::PickIndex(database).topLevelAt(point), reference) << point.x << "," << point.y;
  }
}

TEST_P(HostileDrawingTest, LoadsWithAClearErrorOrSanely) {
  const HostileCase& hostile = GetParam();
  DxfNotes notes;
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(hostile.drawing(), &notes);
  // A refused drawing ends the test here; the rest needs a database.
  if (hostile.error != nullptr) {
    ASSERT_FALSE(database) << "the drawing was read";
    EXPECT_NE(database.error().text().find(hostile.error), std::string::npos) << database.error().text();
    return;
  }
  ASSERT_TRUE(database) << database.error().text();
  // Taken before saving and compared after reading back. It must be above zero, as two empty
  // drawings would agree as well.
  std::size_t count = entityCount(*database.value());
  EXPECT_GT(count, 0u);
  if (hostile.nested) expectPicksEnd(*database.value());
  expectPicksHit(*database.value(), hostile.hits);
  std::string saved = writeDxfDrawing(*database.value());
  // What the writer makes of a hostile drawing must be acceptable to the reader, and the picks
  // below must give the same results on the copy.
  DxfResult<std::unique_ptr<KyDbDatabase>> reread = readDxfDrawing(saved);
  ASSERT_TRUE(reread) << reread.error().text();
  EXPECT_EQ(entityCount(*reread.value()), count);
  if (hostile.nested) expectPicksEnd(*reread.value());
  expectPicksHit(*reread.value(), hostile.hits);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDrawingTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ky::dxf
