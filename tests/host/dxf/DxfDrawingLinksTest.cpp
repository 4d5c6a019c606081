#include "host/dxf/DxfDrawing.h"

#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

std::unique_ptr<KyDbDatabase> open(const std::string& path)
{
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(test::readBytes(path));
    EXPECT_TRUE(database) << database.error().text();
    return database ? std::move(database.value()) : nullptr;
}

std::u16string blockName(KyDbObjectId blockId)
{
    KyDbBlockTableRecord* block = nullptr;
    if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk)
        return u"";
    std::u16string name = block->nameConst();
    block->close();
    return name;
}

TEST(DxfDrawingLinksTest, AnAttributeReachesItsFieldThroughItsExtensionDictionary)
{
    std::unique_ptr<KyDbDatabase> database = open(test::fixturePath("r2018_features.dxf"));
    ASSERT_TRUE(database);
    KyDbAttribute* title = nullptr;
    ASSERT_EQ(kydbOpenObject(title, test::findAttribute(*database, u"TITLE"), KyDb::kForRead), Qarn::eOk);
    EXPECT_TRUE(title->hasFields());
    KyDbObjectId fieldId;
    EXPECT_EQ(title->getField(u"TEXT", fieldId), Qarn::eOk);
    title->close();
    KyDbField* field = nullptr;
    ASSERT_EQ(kydbOpenObject(field, fieldId, KyDb::kForRead), Qarn::eOk);
    EXPECT_EQ(field->getFieldCode(0).str(), u"\\AcVar Filename");
    EXPECT_EQ(field->getValue().str(), u"Caf\u00e9 \u0416 plan");
    field->close();
}

TEST(DxfDrawingLinksTest, ReferencesToDynamicBlocksReachTheirDefinition)
{
    std::optional<std::string> corpus = test::corpusDir();
    if (!corpus)
        GTEST_SKIP() << "../shared/corpus is absent: no dynamic blocks to follow";
    std::unique_ptr<KyDbDatabase> database = open(*corpus + "/dynblk_visibility_r2018.dxf");
    ASSERT_TRUE(database);
    KyDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(kydbOpenObject(space, database->modelSpaceId(), KyDb::kForRead), Qarn::eOk);
    std::vector<KyDbObjectId> entities = space->entityIds();
    space->close();
    int dynamic = 0;
    for (KyDbObjectId id : entities) {
        KyDbDynBlockReference reference(id);
        if (!reference.isDynamicBlock())
            continue;
        ++dynamic;
        EXPECT_EQ(blockName(reference.anonymousBlockTableRecord()).rfind(u"*U", 0), 0u);
        EXPECT_NE(blockName(reference.dynamicBlockTableRecord()).rfind(u"*", 0), 0u);
    }
    EXPECT_EQ(dynamic, 4);
}

} // namespace
} // namespace ky::dxf
