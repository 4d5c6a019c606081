/*
 * Checks picking: kyedEntSel, which answers with a top-level entity, and kyedNEntSelP, which can
 * answer with an attribute inside a reference. Picks come from a ListedInput, as points or as
 * handles, or from a point the caller passes. The tests compare the status, the entity name, the
 * point, ERRNO and the actions the source refused. ERRNO and the command line outlive a test, so
 * the fixture resets both.
 */
#include "host/ed/kyedPick.h"

#include <gtest/gtest.h>

#include <numbers>

#include "EditorTestDrawing.h"
#include "host/db/FaultInjection.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbMText.h"
#include "host/db/OpenObject.h"
#include "host/ed/EditorTranscript.h"
#include "host/ed/kyedEntGet.h"
#include "host/ed/kyedEntityName.h"
#include "host/ed/kyedSysVar.h"

namespace {

short errnoValue() {
  resbuf rb{};
  kyedGetVar(u"ERRNO", &rb);
  return rb.resval.rint;
}

void resetErrno() {
  resbuf zero{};
  zero.restype = RTSHORT;
  kyedSetVar(u"ERRNO", &zero);
}

// The type and tag (or block name) of the entity a name stands for: "ATTRIB NAME", "INSERT TITLE".
std::string typeAndName(const ads_name name) {
  resbuf* list = kydbEntGet(name);
  std::u16string text;
  // One pass per code, each stopping at its first match, puts the type before the tag whatever the
  // order in the list. A name without a list yields an empty string.
  for (int code : {0, 2}) {
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype != code) continue;
      text += (text.empty() ? u"" : u" ") + std::u16string(rb->resval.rstring);
      break;
    }
  }
  kyedRelRb(list);
  return ky::toUtf8(text);
}

class kyedPickTest : public testing::Test {
 protected:
  void SetUp() override {
    resetErrno();
    ky::ed::editorTranscript().takeCommandLine();
  }
  EditorTestDrawing drawing;
  ListedInput input;
};

TEST_F(kyedPickTest, EntitySelectionAnswersFromTheInputSource) {
  struct Case {
    ky::UserAction action;
    int status;
    KyDbObjectId entity;
    KyGePoint3d point;
    short errnoAfter;
    bool refused;
  };
  // The handle of an attribute picks the reference that holds it, since this call answers with
  // top-level entities. The point is the middle of the attribute's text box: 4.8 wide and from 0.4
  // below to 2 above the baseline at (100,110), hence (102.4,110.8).
  const std::string h = EditorTestDrawing::handleOf(drawing.nameAttribute);
  const Case cases[] = {
      {pickHandle(EditorTestDrawing::handleOf(drawing.line)), RTNORM, drawing.line, {5, 0, 0}, 0, false},
      {pickHandle(h), RTNORM, drawing.reference, {102.4, 110.8, 0}, 0, false},
      {pickHandle(EditorTestDrawing::handleOf(drawing.reference)), RTNORM, drawing.reference, {100, 100, 0}, 0, false},
      {pickAt(3, 0.0005), RTNORM, drawing.line, {3, 0.0005, 0}, 0, false},
      {pickAt(110, 100), RTNORM, drawing.reference, {110, 100, 0}, 0, false},
      {pickAt(102, 111), RTNORM, drawing.reference, {102, 111, 0}, 0, false},
      {pickAt(131, 100.5), RTERROR, {}, {}, KYED_ERRNO_NOTHING_PICKED, false},
      {pickAt(50, 50), RTERROR, {}, {}, KYED_ERRNO_NOTHING_PICKED, false},
      {actionOf(ky::ActionKind::PickNothing), RTERROR, {}, {}, KYED_ERRNO_NOTHING_PICKED, false},
      {actionOf(ky::ActionKind::Escape), RTCAN, {}, {}, 0, false},
      {pickHandle("FFFFFF"), RTCAN, {}, {}, 0, true},
      {pickHandle(EditorTestDrawing::handleOf(drawing.blockLine)), RTCAN, {}, {}, 0, true},
      {actionOf(ky::ActionKind::Click), RTCAN, {}, {}, 0, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    // Reset for each case, so that the error of one miss is not read as the result of the next
    // case.
    resetErrno();
    input.refused.clear();
    input.add(c.action);
    ads_name name = {1, 1};
    // None of the expected points is (-1,-1), so a successful call that left the point unwritten
    // would fail.
    ads_point point = {-1, -1, -1};
    ASSERT_EQ(kyedEntSel(u"Pick a block: ", name, point), c.status);
    EXPECT_EQ(ky::ed::idOfName(name), c.entity);
    if (c.status == RTNORM) {
      EXPECT_NEAR(point[0], c.point.x, 1e-9);
      EXPECT_NEAR(point[1], c.point.y, 1e-9);
    }
    EXPECT_EQ(errnoValue(), c.errnoAfter);
    EXPECT_EQ(input.refused.empty(), !c.refused);
  }
  // The record runs over the whole loop and shows one request for a pick per case, refused ones
  // included.
  EXPECT_EQ(input.asked, std::vector<ky::Waiting>(std::size(cases), ky::Waiting::Pick));
}

TEST_F(kyedPickTest, BlockGeometryIsHitWhereTheReferencePlacesIt) {
  auto* turned = new KyDbBlockReference({200, 0, 0}, drawing.block);
  turned->setRotation(std::numbers::pi / 2);
  // With a quarter turn and doubled size, a point is carried back into the block by turning and
  // halving its offset from (200,0): (200,30) becomes (15,0), on the block's line, and (200,41)
  // becomes (20.5,0), past its end. (210,0) becomes (0,-5), off the line.
  turned->setScaleFactors({2, 2, 2});
  KyDbObjectId turnedId = EditorTestDrawing::append(drawing.database().modelSpaceId(), turned);
  KyDbObjectId outer = drawing.addBlock(u"OUTER");
  // One reference inside another: the offsets add up, so (310,5) is (5,0) in the inner block. The
  // pick answers with the outer reference, the one that stands in model space.
  EditorTestDrawing::append(outer, new KyDbBlockReference({5, 5, 0}, drawing.block));
  KyDbObjectId outerId =
      EditorTestDrawing::append(drawing.database().modelSpaceId(), new KyDbBlockReference({300, 0, 0}, outer));
  struct Case {
    KyGePoint3d point;
    KyDbObjectId expected;
  };
  const Case cases[] = {
      {{200, 30, 0}, turnedId}, {{210, 0, 0}, {}}, {{200, 41, 0}, {}}, {{310, 5, 0}, outerId}, {{310, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    input.add(pickAt(c.point.x, c.point.y));
    ads_name name;
    ads_point point;
    int status = kyedEntSel(nullptr, name, point);
    EXPECT_EQ(status, c.expected.isNull() ? RTERROR : RTNORM) << c.point.x << "," << c.point.y;
    EXPECT_EQ(ky::ed::idOfName(name), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(kyedPickTest, PicksLeaveAFaultPlannedForTheModulesOwnOpen) {
  // The fault is planned for opening the very reference that the picks hit. If picking or
  // kydbEntGet opened it through the same counted call, they would use the fault up and the open
  // below would succeed.
  ky::db::planFault(ky::db::HostCall::Open, drawing.reference.handle(), Qarn::eWasErased);
  input.add(pickAt(102, 111));
  ads_name name;
  ads_point point;
  ASSERT_EQ(kyedEntSel(nullptr, name, point), RTNORM);
  ASSERT_EQ(kyedNEntSelP(nullptr, name, point, 1, nullptr, nullptr), RTNORM);
  resbuf* list = kydbEntGet(name);
  kyedRelRb(list);
  EXPECT_EQ(ky::db::plannedFaultCount(), 1);
  KyDbObject* opened = nullptr;
  EXPECT_EQ(kydbOpenKyDbObject(opened, drawing.reference, KyDb::kForRead), Qarn::eWasErased);
  ky::db::clearFaults();
}

TEST_F(kyedPickTest, PromptsGoToTheCommandLineAndAnEmptySourceCancels) {
  ads_name name;
  ads_point point;
  EXPECT_EQ(kyedEntSel(u"Pick a block: ", name, point), RTCAN);
  // A null prompt is replaced by the standard one, which the second entry shown must be.
  EXPECT_EQ(kyedEntSel(nullptr, name, point), RTCAN);
  std::vector<ky::ed::CommandLineEntry> shown = ky::ed::editorTranscript().takeCommandLine();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, ky::ed::CommandLineKind::Prompt);
  EXPECT_EQ(shown[0].text, u"Pick a block: ");
  EXPECT_EQ(shown[1].text, u"Select object: ");
}

TEST_F(kyedPickTest, NestedPickFindsTheAttributeUnderThePointElseTheReference) {
  struct Case {
    KyGePoint3d point;
    const char* expected;
  };
  const Case cases[] = {
      {{102, 111, 0}, "ATTRIB NAME"},      {{100.1, 119.7, 0}, "ATTRIB NUMBER"}, {{110, 100, 0}, "INSERT TITLE"},
      {{130.5, 100.5, 0}, "INSERT TITLE"}, {{104.7, 111.9, 0}, "ATTRIB NAME"},   {{105.0, 111.0, 0}, "INSERT TITLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ads_name name;
    kydbGetAdsName(name, drawing.reference);
    ads_point point = {c.point.x, c.point.y, c.point.z};
    ads_matrix transform;
    // A pointer that is neither null nor usable, so that finding null afterwards proves the call
    // wrote it. It is never followed.
    resbuf* containers = reinterpret_cast<resbuf*>(1);
    ASSERT_EQ(kyedNEntSelP(nullptr, name, point, 1, transform, &containers), RTNORM);
    EXPECT_EQ(typeAndName(name), c.expected);
    EXPECT_EQ(containers, nullptr);
    // The matrix is the identity, with no shift, although the reference stands at (100,100): the
    // entities found here are already in world coordinates.
    EXPECT_EQ(transform[0][0], 1.0);
    EXPECT_EQ(transform[0][3], 0.0);
  }
  EXPECT_TRUE(input.asked.empty()) << "a pick with a given point asks nobody";
}

TEST_F(kyedPickTest, AMultiLineAttributeIsPickedInTheBoxOfItsLines) {
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, drawing.nameAttribute, KyDb::kForWrite), Qarn::eOk);
  KyDbMText mtext;
  mtext.setContents(u"Line one\\PLine two");
  ASSERT_EQ(attribute->setMTextAttribute(&mtext), Qarn::eOk);
  attribute->close();
  // Two lines hanging from the top left corner at (100,110): 9.6 wide, 2 + 2 * 5/3 high.
  struct Case {
    KyGePoint3d point;
    const char* expected;
  };
  // The box spans x from 100 to 109.6 and y from 104.667 to 110. (109.5,104.8) is just inside the
  // far corner, on the second line, where a box of one line would miss.
  const Case cases[] = {
      {{105, 106, 0}, "ATTRIB NAME"},
      {{109.5, 104.8, 0}, "ATTRIB NAME"},
      {{115, 111, 0}, "INSERT TITLE"},
  };
  for (const Case& c : cases) {
    ads_name name;
    kydbGetAdsName(name, drawing.reference);
    ads_point point = {c.point.x, c.point.y, c.point.z};
    ASSERT_EQ(kyedNEntSelP(nullptr, name, point, 1, nullptr, nullptr), RTNORM);
    EXPECT_EQ(typeAndName(name), c.expected) << c.point.x << "," << c.point.y;
  }
  input.add(pickHandle(EditorTestDrawing::handleOf(drawing.nameAttribute)));
  ads_name name;
  ads_point point;
  ASSERT_EQ(kyedEntSel(nullptr, name, point), RTNORM);
  EXPECT_NEAR(point[0], 104.8, 1e-9);
  // Picked by handle, the attribute answers with the middle of the whole box, 2.667 below its top,
  // which is y = 107.333.
  EXPECT_NEAR(point[1], 110 - (2 + 2 * 5.0 / 3) / 2, 1e-9);
}

TEST_F(kyedPickTest, NestedPickWithoutAGivenPointAsksAndFindsThePickedAttribute) {
  input.add(pickHandle(EditorTestDrawing::handleOf(drawing.numberAttribute)));
  ads_name name;
  ads_point point;
  // A fourth argument of 0 means that the point is asked for; with 1, as below, the caller's own
  // point is used and the source is left alone.
  ASSERT_EQ(kyedNEntSelP(u"Pick: ", name, point, 0, nullptr, nullptr), RTNORM);
  EXPECT_EQ(typeAndName(name), "ATTRIB NUMBER");

  ads_name nowhere = {0, 0};
  ads_point empty = {50, 50, 0};
  EXPECT_EQ(kyedNEntSelP(nullptr, nowhere, empty, 1, nullptr, nullptr), RTERROR);
  EXPECT_EQ(errnoValue(), KYED_ERRNO_NOTHING_PICKED);
}

}  // namespace
