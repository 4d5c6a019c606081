#include "eattedit/tabs/KyEAttEditColorComboBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "eattedit/session/EAttEdit.h"
#include "host/win/DisplayList.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

// The color list as the Properties tab paints it, read back from the recorded painting. The
// editor opens on TITLE, whose layer TITLE is white; layer NOTES is green.

namespace {

using ky::ActionKind;
using ky::win::DrawKind;
using ky::win::DrawOp;

KyEAttEditColorComboBox& ColorList() { return OpenDialog().m_propTab.m_colorCombo; }

ky::UserAction ShowPropertiesTab() {
  ky::UserAction action = Action(ActionKind::SelectTab);
  action.index = kApplyProperties;
  return action;
}

ky::UserAction ChooseLayer(const char16_t* name) {
  ky::UserAction action = Action(ActionKind::Choose);
  action.target = OpenDialog().m_propTab.m_layerCombo.GetSafeHwnd();
  action.text = name;
  return action;
}

// The fills and frames of the list painted with entry `index` selected: the list's own, the
// entry's background, then what the entry's image part drew.
std::vector<DrawOp> PaintEntry(KyEAttEditColorComboBox& list, int index) {
  list.SetCurSel(index);
  list.Invalidate();
  list.UpdateWindow();
  std::vector<DrawOp> ops;
  HWND hwnd = list.GetSafeHwnd();
  if (hwnd->painted == nullptr) return ops;
  for (const DrawOp& op : hwnd->painted->ops())
    if (op.kind == DrawKind::Fill || op.kind == DrawKind::Frame) ops.push_back(op);
  return ops;
}

// A square inset 3 pixels into the entry's image part, filled with `color`, and a black
// one-pixel frame just outside it.
void ExpectSwatch(const std::vector<DrawOp>& ops, COLORREF color) {
  ASSERT_GE(ops.size(), 3u);
  const RECT& entry = ops[ops.size() - 3].rect;
  const DrawOp& fill = ops[ops.size() - 2];
  const DrawOp& frame = ops.back();
  EXPECT_EQ(fill.kind, DrawKind::Fill);
  EXPECT_EQ(fill.color, color);
  EXPECT_EQ(CRect(fill.rect),
            CRect(entry.left + 3, entry.top + 3, entry.left + (entry.bottom - entry.top) - 3, entry.bottom - 3));
  EXPECT_EQ(frame.kind, DrawKind::Frame);
  EXPECT_EQ(frame.color, RGB(0, 0, 0));
  EXPECT_EQ(CRect(frame.rect), CRect(fill.rect.left - 1, fill.rect.top - 1, fill.rect.right + 1, fill.rect.bottom + 1));
}

constexpr int kByLayerEntry = 0;
constexpr int kRedEntry = 2;

TEST_F(EditorDialogTest, ByLayerSwatchFollowsTheChosenLayer) {
  Run({[] { return ShowPropertiesTab(); },
       [] {
         SCOPED_TRACE("layer TITLE");
         ExpectSwatch(PaintEntry(ColorList(), kByLayerEntry), RGB(255, 255, 255));
         return ChooseLayer(u"NOTES");
       },
       [] {
         SCOPED_TRACE("layer NOTES");
         ExpectSwatch(PaintEntry(ColorList(), kByLayerEntry), RGB(0, 255, 0));
         SCOPED_TRACE("another entry, drawn as the framework draws it");
         ExpectSwatch(PaintEntry(ColorList(), kRedEntry), RGB(255, 0, 0));
         return Click(IDCANCEL);
       }});
}

}  // namespace
