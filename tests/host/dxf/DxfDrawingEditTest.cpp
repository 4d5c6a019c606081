/*
 * Edits attributes of drawings read from DXF fixtures, saves the drawings and checks what the
 * edits left in the file. Results are looked at as groups of the saved text, as a drawing read
 * back from it and, where python3-ezdxf is installed, as that library sees it. Changes go through
 * editAttribute, which looks an attribute up by its tag in model space, or through a transaction
 * in the last two tests. Some tests first patch the fixture's text to get a form of file the
 * fixture does not have, and then read the patched data.
 */
#include "host/dxf/DxfDrawing.h"

#include "host/db/GraphicsListener.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/RecordFields.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace ky::dxf {
namespace {

// The value is what the database is given and valueInFile what the saved group must hold. They
// differ in the R12 case, where the Cyrillic letter is expected as the escape \U+0416 while the Ø
// stays a character.
struct Edit {
  const char* fixture;
  std::u16string value;
  std::string valueInFile;
};

// Opens the attribute with this tag for write, changes it and closes it.
void editAttribute(KyDbDatabase& database, const std::u16string& tag,
                   const std::function<void(KyDbAttribute&)>& change) {
  KyDbAttribute* attribute = nullptr;
  // ASSERT returns from this helper only. If the tag is missing, the test is marked failed but its
  // following lines still run, without the change.
  ASSERT_EQ(kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForWrite), Qarn::eOk)
      << "no " << toUtf8(tag);
  change(*attribute);
  attribute->close();
}

// Changes text, height, layer, colour and line weight together, so that one save shows whether
// each reaches its own group.
void editTitle(KyDbDatabase& database, const std::u16string& value) {
  editAttribute(database, u"TITLE", [&](KyDbAttribute& title) {
    title.setTextString(value.c_str());
    title.setHeight(5.0);
    title.setLayer(u"0");
    title.setColorIndex(3);
    title.setLineWeight(KyDb::kLnWt050);
  });
}

TEST(DxfDrawingEditTest, EditedAttributesAreWrittenWhereOtherProgramsReadThem) {
  const Edit edits[] = {
      {"r2018_features.dxf", u"Nouveau titre \u00d8 \u0416", "Nouveau titre \xc3\x98 \xd0\x96"},
      {"r12_block_attribs.dxf", u"Nouveau titre \u00d8 \u0416", "Nouveau titre \xc3\x98 \\U+0416"},
  };
  for (const Edit& edit : edits) {
    DxfResult<std::unique_ptr<KyDbDatabase>> database =
        readDxfDrawing(test::readBytes(test::fixturePath(edit.fixture)));
    ASSERT_TRUE(database) << database.error().text();
    editTitle(*database.value(), edit.value);
    std::string saved = writeDxfDrawing(*database.value());

    // These checks need no other program, so they run for both fixtures before ezdxf is asked for.
    TagList title = test::savedAttribute(saved, "TITLE");
    ASSERT_FALSE(title.empty()) << edit.fixture;
    EXPECT_EQ(readText(title, Field::Text), edit.valueInFile) << edit.fixture;
    EXPECT_EQ(readDouble(title, Field::Height), 5.0) << edit.fixture;
    EXPECT_EQ(readText(title, Field::Layer), "0") << edit.fixture;
    EXPECT_EQ(readInteger(title, Field::ColorIndex), 3) << edit.fixture;
    // The colour was set by index, so a true colour group beside it would give the entity two
    // colours.
    EXPECT_FALSE(readText(title, Field::TrueColor)) << edit.fixture;

    // Goes on to the next fixture rather than skipping here, which would end the test before the
    // second one is checked. The skip is reported after the loop.
    if (!test::hasEzdxf()) continue;
    std::string path = test::scratchDir() + "/edited.dxf";
    test::writeBytes(path, saved);
    test::EzdxfView view = test::ezdxfViews({path}).front();
    ASSERT_TRUE(view.readable) << view.problems;
    EXPECT_EQ(view.auditErrors, 0) << view.problems;
    // The expected view comes from the edited database itself, not from a reread, so a mistake
    // that writer and reader share cannot cancel itself out.
    EXPECT_EQ(view.attributes, test::attributeView(*database.value())) << edit.fixture;
  }
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the saved groups were checked, not what ezdxf sees";
}

// A text's points are the world's in the database and its own plane's in the file, as other
// programs read them; reading the file back finds the text where it was.
TEST(DxfDrawingEditTest, TextPointsAreWrittenInTheTextsOwnPlane) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database =
      readDxfDrawing(test::readBytes(test::fixturePath("r2018_features.dxf")));
  ASSERT_TRUE(database) << database.error().text();
  KyGePoint3d world;
  editAttribute(*database.value(), u"TITLE", [&](KyDbAttribute& title) {
    // Taken before the normal changes, because this is the place the text must still have after
    // the save and the reread.
    world = title.position();
    title.setNormal({0.0, 0.0, -1.0});
  });
  std::string saved = writeDxfDrawing(*database.value());

  std::optional<Point3> inFile = readPoint(test::savedAttribute(saved, "TITLE"), Field::Position);
  ASSERT_TRUE(inFile);
  // For the normal (0, 0, -1) DXF's arbitrary axis rule gives the plane the x axis (-1, 0, 0) and
  // the y axis (0, 1, 0). A world point (3, 2, 1) is therefore (-3, 2, -1) in the file: x and z
  // change sign and y stays.
  EXPECT_EQ(*inFile, (Point3{-world.x, world.y, -world.z}));
  DxfResult<std::unique_ptr<KyDbDatabase>> reread = readDxfDrawing(saved);
  ASSERT_TRUE(reread) << reread.error().text();
  KyDbAttribute* title = nullptr;
  ASSERT_EQ(kydbOpenObject(title, test::findAttribute(*reread.value(), u"TITLE"), KyDb::kForRead), Qarn::eOk);
  // The reader has to undo the conversion. Comparing only the file's groups would not show a
  // reader that takes plane coordinates for world ones.
  EXPECT_EQ(title->position(), world);
  title->close();
}

TEST(DxfDrawingEditTest, MultiLineValuesPlotStylesAndKeptDataSurviveAnEdit) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database =
      readDxfDrawing(test::readBytes(test::fixturePath("r2018_features.dxf")));
  ASSERT_TRUE(database) << database.error().text();
  editAttribute(*database.value(), u"NOTES", [](KyDbAttribute& notes) {
    ASSERT_TRUE(notes.isMTextAttribute());
    // The caller owns the text it gets here and still owns it after setMTextAttribute, so the
    // unique_ptr deletes it at the end of the lambda.
    std::unique_ptr<KyDbMText> mtext(notes.getMTextAttribute());
    mtext->setContents(u"one\\Ptwo");
    EXPECT_EQ(notes.setMTextAttribute(mtext.get()), Qarn::eOk);
  });
  editTitle(*database.value(), u"x");
  // A second edit of the same attribute, on top of editTitle, so the save has to carry the changes
  // of both.
  editAttribute(*database.value(), u"TITLE", [](KyDbAttribute& title) {
    title.setAnnotativeFlag(true);
    title.setPlotStyleName(u"Normal");
  });
  std::string saved = writeDxfDrawing(*database.value());

  TagList savedNotes = test::savedAttribute(saved, "NOTES");
  EXPECT_EQ(readMTextContents(savedNotes, Part::Embedded), "one\\Ptwo");
  // Only the contents were replaced. The text style in the embedded part must come through as it
  // was.
  EXPECT_EQ(readText(savedNotes, Field::Style, Part::Embedded), "Notes");
  TagList savedTitle = test::savedAttribute(saved, "TITLE");
  // The checks below index from the end of the record, and a shorter list would make those indices
  // wrap around.
  ASSERT_GT(savedTitle.size(), 10u);
  // The application name stands sixth from the end, with five groups of its data after it. The
  // group just before it must still hold the 7, so the annotative data was added behind what the
  // record had.
  EXPECT_EQ(savedTitle[savedTitle.size() - 7].value, "7");
  EXPECT_EQ(savedTitle[savedTitle.size() - 6].value, "AcadAnnotative");
  // The dictionary group is kept at its place near the start of the record, third in the list.
  EXPECT_EQ(savedTitle[2].value, "{ACAD_XDICTIONARY");
  // The file names the style by a handle, not by its name. The reread below shows that F leads
  // back to Normal.
  EXPECT_EQ(readText(savedTitle, Field::PlotStyle), "F");
  DxfResult<std::unique_ptr<KyDbDatabase>> reopened = readDxfDrawing(saved);
  ASSERT_TRUE(reopened);
  KyDbAttribute* again = nullptr;
  ASSERT_EQ(kydbOpenObject(again, test::findAttribute(*reopened.value(), u"TITLE"), KyDb::kForRead), Qarn::eOk);
  EXPECT_TRUE(again->annotativeFlag());
  KyChar* plotStyle = again->plotStyleName();
  EXPECT_EQ(std::u16string(plotStyle), u"Normal");
  // plotStyleName hands over a string the caller must free, so it is compared first and deleted
  // after.
  kyutDelString(plotStyle);
  again->close();
  // Searched for in the whole file, since this field code is kept data that no edit above touches.
  EXPECT_NE(saved.find("\\AcVar Filename"), std::string::npos);
}

// A multi-line attribute's own group 1 takes a new value the way the file wrote it there: the
// fixture's NOTES has its first line; other files join every line with \P or leave it empty.
// Contents left as they were leave the group as the file had it, whatever it says.
TEST(DxfDrawingEditTest, AMultiLineValueIsWrittenToTheAttributesOwnTextAsTheFileHadIt) {
  std::string fixture = test::readBytes(test::fixturePath("r2018_features.dxf"));
  const std::string ownText = "  1\nfirst line\n100\nAcDbAttribute\n";
  // Stops here if the fixture no longer has this text. Otherwise find would give npos and the
  // replace below would throw.
  ASSERT_NE(fixture.find(ownText), std::string::npos);
  // The value found in the file decides the form of the new one. "first line" matches the first
  // line of the old contents, so "one" is written; the joined form gives "one\Ptwo", with the
  // braces and the \H2x; formatting taken out. In the third case the contents do not change, so a
  // text that matches neither form stays. An empty group stays empty although the contents are
  // new.
  const struct {
    const char* inFile;
    const char16_t* contents;
    const char* written;
  } cases[] = {
      {"first line", u"one\\Ptwo", "one"},
      {"first line\\Psecond line", u"one\\P{\\H2x;two}", "one\\Ptwo"},
      {"Notes, two lines", u"first line\\Psecond line", "Notes, two lines"},
      {"", u"one\\Ptwo", ""},
  };
  for (const auto& c : cases) {
    std::string data = fixture;
    // The subclass marker is part of the replaced text, so the match is the group 1 that stands
    // directly before it and not some other "first line".
    data.replace(data.find(ownText), ownText.size(), std::string("  1\n") + c.inFile + "\n100\nAcDbAttribute\n");
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
    ASSERT_TRUE(database) << database.error().text();
    editAttribute(*database.value(), u"NOTES", [&](KyDbAttribute& notes) {
      std::unique_ptr<KyDbMText> mtext(notes.getMTextAttribute());
      mtext->setContents(c.contents);
      EXPECT_EQ(notes.setMTextAttribute(mtext.get()), Qarn::eOk);
      // Gives the record a real change in the case where the contents stay the same too, so that
      // the group 1 is shown to survive an edited record and not just an untouched one.
      notes.setColorIndex(3);
    });
    TagList saved = test::savedAttribute(writeDxfDrawing(*database.value()), "NOTES");
    // The fallback tells a missing group from an empty one: the last case expects the group to be
    // there with no text.
    EXPECT_EQ(readText(saved, Field::Text).value_or("(none)"), c.written) << c.inFile;
    EXPECT_EQ(readInteger(saved, Field::ColorIndex), 3) << c.inFile;
  }
}

// Gives the name as the database reports it, or "(none)" if the attribute cannot be opened, which
// matches none of the expected names.
std::u16string plotStyleOf(KyDbDatabase& database, const std::u16string& tag) {
  KyDbAttribute* attribute = nullptr;
  if (kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForRead) != Qarn::eOk) return u"(none)";
  KyChar* name = attribute->plotStyleName();
  // Copied into a string of its own before the returned buffer is freed.
  std::u16string result = name;
  kyutDelString(name);
  attribute->close();
  return result;
}

// An entity's plot style is its plot style type (group 380) with, for a named style, the handle
// of its dictionary entry (group 390); the fixture's dictionary holds Normal (13, its default)
// and Thick (2F), and its SHADE attribute names Thick by handle alone.
TEST(DxfDrawingEditTest, PlotStyleTypesAreReadAndWrittenWithTheirHandles) {
  std::string fixture = test::readBytes(test::fixturePath("../properties/named_plot_styles.dxf"));
  // The record has the handle 2F but no type, and it ends right after the handle, so a type group
  // can be appended to it.
  const std::string shadeGroups = "ATTRIB\n  5\n38\n330\n17\n100\nAcDbEntity\n  8\n0\n390\n2F\n";
  ASSERT_NE(fixture.find(shadeGroups), std::string::npos);
  // The type wins over the handle. All five records hold 2F, yet 0 and 1 give ByLayer and ByBlock,
  // and 2 gives the dictionary's default, Normal. Only type 3, or no type at all, lets the handle
  // choose Thick.
  const struct {
    const char* groups;
    std::u16string name;
  } reads[] = {
      {"", u"Thick"},          {"380\n0\n", u"ByLayer"}, {"380\n1\n", u"ByBlock"},
      {"380\n2\n", u"Normal"}, {"380\n3\n", u"Thick"},
  };
  for (const auto& read : reads) {
    std::string data = fixture;
    data.replace(data.find(shadeGroups), shadeGroups.size(), shadeGroups + read.groups);
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
    ASSERT_TRUE(database) << database.error().text();
    EXPECT_EQ(plotStyleOf(*database.value(), u"SHADE"), read.name) << read.groups;
  }

  // An empty optional means the group must be absent. ByBlock and ByLayer are written without a
  // handle, and Normal is written as a named style, type 3 with handle 13, although it is also the
  // default that type 2 stands for.
  const struct {
    std::u16string name;
    std::optional<std::string_view> type;
    std::optional<std::string_view> handle;
  } writes[] = {
      {u"ByBlock", "1", std::nullopt},
      {u"ByLayer", "0", std::nullopt},
      {u"Normal", "3", "13"},
      {u"Thick", "3", "2F"},
  };
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(fixture);
  ASSERT_TRUE(database) << database.error().text();
  for (const auto& write : writes) {
    SCOPED_TRACE(toUtf8(write.name));
    editAttribute(*database.value(), u"SHADE",
                  [&](KyDbAttribute& shade) { shade.setPlotStyleName(write.name.c_str()); });
    std::string saved = writeDxfDrawing(*database.value());
    TagList groups = test::savedAttribute(saved, "SHADE");
    EXPECT_EQ(readText(groups, Field::PlotStyleType), write.type);
    EXPECT_EQ(readText(groups, Field::PlotStyle), write.handle);
    DxfResult<std::unique_ptr<KyDbDatabase>> reread = readDxfDrawing(saved);
    ASSERT_TRUE(reread) << reread.error().text();
    EXPECT_EQ(plotStyleOf(*reread.value(), u"SHADE"), write.name);
    // The next case starts from the file just saved, so the order of the cases matters. ByLayer
    // follows ByBlock, whose record has a type group, and is therefore written as type 0 and not
    // left out.
    database = std::move(reread);
  }
  // A ByLayer entity of a file without the type gets none: the handle alone goes.
  DxfResult<std::unique_ptr<KyDbDatabase>> plain = readDxfDrawing(fixture);
  ASSERT_TRUE(plain) << plain.error().text();
  // Starts from the fixture as it is, because the database used in the loop has a type group by
  // now.
  editAttribute(*plain.value(), u"SHADE", [](KyDbAttribute& shade) { shade.setPlotStyleName(u"ByLayer"); });
  TagList groups = test::savedAttribute(writeDxfDrawing(*plain.value()), "SHADE");
  EXPECT_FALSE(readText(groups, Field::PlotStyleType));
  EXPECT_FALSE(readText(groups, Field::PlotStyle));
}

// The names of the saved file's APPID records, after a # for a handle and their subclass markers.
std::vector<std::string> applicationsOf(const std::string& data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  // EXPECT is used since ASSERT cannot leave a function that returns a value. A file that does not
  // read gives a null section and so an empty list.
  EXPECT_TRUE(file) << file.error().text();
  const DxfSection* tables = file ? file.value().section("TABLES") : nullptr;
  std::vector<std::string> names;
  if (!tables) return names;
  for (RecordSpan span : splitRecords(file.value(), *tables)) {
    // A span holds positions within the section's tags, with the end not included.
    TagList record(tables->tags.begin() + span.begin, tables->tags.begin() + span.end);
    if (recordType(record) != "APPID") continue;
    std::string name;
    // The parts come in file order, so a record with a handle, two markers and a name gives "#
    // AcDbSymbolTableRecord AcDbRegAppTableRecord ACAD", and an R12 record without handle or
    // markers gives just "ACAD".
    for (const Tag& tag : record) {
      if (tag.code == 5) name += "# ";
      if (tag.code == 100 || tag.code == 2) name += std::string(tag.value) + " ";
    }
    // Drops the space after the last part. The record must have given at least one part, as
    // pop_back needs a string that is not empty.
    name.pop_back();
    names.push_back(name);
  }
  return names;
}

// The annotative state is extension data of "AcadAnnotative"; a drawing whose APPID table lacks
// it gains its record once, in the form of the file's other records, so that other programs
// accept the extension data.
TEST(DxfDrawingEditTest, AnAttributeMadeAnnotativeRegistersItsApplication) {
  std::string r12 = test::readBytes(test::fixturePath("r12_block_attribs.dxf"));
  const std::string tablesEnd = "ENDTAB\n  0\nENDSEC\n";
  // Puts an APPID table holding only ACAD in at the end of the TABLES section. The new text starts
  // with the ENDTAB of the table before it, and the old ending then closes the new table and the
  // section.
  r12.replace(r12.find(tablesEnd), tablesEnd.size(),
              "ENDTAB\n  0\nTABLE\n  2\nAPPID\n 70\n1\n  0\nAPPID\n  2\nACAD\n 70\n0\n  0\n" + tablesEnd);
  struct Case {
    std::string data;
    std::vector<std::string> applications;
  };
  // The new record comes last and takes the form of its neighbours: a bare name in R12, a handle
  // and both subclass markers in the 2018 file.
  const Case cases[] = {
      {r12, {"ACAD", "AcadAnnotative"}},
      {test::readBytes(test::fixturePath("r2018_features.dxf")),
       {"# AcDbSymbolTableRecord AcDbRegAppTableRecord ACAD", "# AcDbSymbolTableRecord AcDbRegAppTableRecord KYTEST",
        "# AcDbSymbolTableRecord AcDbRegAppTableRecord AcadAnnotative"}},
  };
  for (const Case& test : cases) {
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(test.data);
    ASSERT_TRUE(database) << database.error().text();
    // Set twice, because the second call finds the application registered and must not add another
    // record.
    for (int time = 0; time < 2; ++time) {
      editAttribute(*database.value(), u"TITLE", [](KyDbAttribute& title) {
        EXPECT_EQ(KyDbAnnotativeObjectPE::instance()->setAnnotative(&title, true), Qarn::eOk);
      });
    }
    std::string saved = writeDxfDrawing(*database.value());
    EXPECT_EQ(applicationsOf(saved), test.applications);
    DxfResult<std::unique_ptr<KyDbDatabase>> reread = readDxfDrawing(saved);
    ASSERT_TRUE(reread) << reread.error().text();
    // Saved again without an edit, to show that the added record is read like any other and is
    // neither lost nor doubled.
    EXPECT_EQ(applicationsOf(writeDxfDrawing(*reread.value())), test.applications);
  }
}

TEST(DxfDrawingEditTest, AnAbortedTransactionLeavesTheSavedDrawingAsItWas) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database =
      readDxfDrawing(test::readBytes(test::fixturePath("r2018_features.dxf")));
  ASSERT_TRUE(database) << database.error().text();
  KyDbDatabase& drawing = *database.value();
  // The comparison is with a save of the same database, not with the fixture's bytes, so
  // differences that come from reading and writing alone do not count.
  std::string before = writeDxfDrawing(drawing);
  KyDbTransaction* transaction = drawing.transactionManager()->startTransaction();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transaction->getObject(object, test::findAttribute(drawing, u"TITLE"), KyDb::kForWrite), Qarn::eOk);
  KyDbAttribute::cast(object)->setTextString(u"changed");
  KyDbAttribute::cast(object)->setHeight(9);
  // Reaches beyond the attribute: this fixture has no AcadAnnotative record, so the call also adds
  // one to the APPID table, and the abort has to take that back too.
  EXPECT_EQ(KyDbAnnotativeObjectPE::instance()->setAnnotative(object, true), Qarn::eOk);
  // Shows that the changes do reach a save while the transaction is open. Without this the last
  // check would also pass if nothing had been changed.
  EXPECT_NE(writeDxfDrawing(drawing), before);
  drawing.transactionManager()->abortTransaction();
  EXPECT_EQ(writeDxfDrawing(drawing), before);
}

// Keeps the ids of the latest flush. A later one replaces them, so a test must look before it
// causes another.
class RecordingListener : public db::GraphicsListener {
 public:
  void graphicsFlushed(const std::vector<KyDbObjectId>& modified) override { flushed = modified; }
  std::vector<KyDbObjectId> flushed;
};

// Reading a drawing sets every entity's properties; none of that is an edit a display must
// redraw, so the first flush costs what the edit costs, not what the drawing holds.
TEST(DxfDrawingEditTest, TheFirstFlushAfterALoadHandsOverOnlyTheEdit) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database =
      readDxfDrawing(test::readBytes(test::fixturePath("r2018_features.dxf")));
  ASSERT_TRUE(database) << database.error().text();
  KyDbDatabase& drawing = *database.value();
  KyDbObjectId title = test::findAttribute(drawing, u"TITLE");
  RecordingListener listener;
  // Set after the load, so anything the load had left queued would arrive with the first flush
  // below.
  drawing.setGraphicsListener(&listener);
  KyDbTransactionManager& transactions = *drawing.transactionManager();
  KyDbTransaction* transaction = transactions.startTransaction();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transaction->getObject(object, title, KyDb::kForWrite), Qarn::eOk);
  KyDbAttribute::cast(object)->setTextString(u"changed");
  transactions.queueForGraphicsFlush();
  transactions.flushGraphics();
  // Exactly one id is expected: a larger list means that loading counted as editing, an empty one
  // that the edit was missed.
  EXPECT_EQ(listener.flushed, std::vector<KyDbObjectId>{title});
  transactions.abortTransaction();
  // The listener is a local declared after the database and is destroyed first, so the database
  // must let go of the pointer here.
  drawing.setGraphicsListener(nullptr);
}

}  // namespace
}  // namespace ky::dxf
