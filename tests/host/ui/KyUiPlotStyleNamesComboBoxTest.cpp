/*
 * Fills a plot style list from the layers of the working database, then switches it to the mode
 * where the color decides the style. The drawing must be installed and hold its layers before
 * AddItems runs, since the names are taken from it.
 */
#include "host/ui/KyUiPlotStyleNamesComboBox.h"

#include <gtest/gtest.h>

#include "host/db/KyDbSymbolTables.h"
#include "host/db/ReservedString.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

// An ASSERT that fails here returns from this helper only; the calling test records the failure
// and carries on.
void addLayer(KyDbDatabase& database, const char16_t* name, const char16_t* plotStyle) {
  KyDbLayerTable* table = nullptr;
  ASSERT_EQ(database.getSymbolTable(table, KyDb::kForWrite), Qarn::eOk);
  auto* layer = new KyDbLayerTableRecord();
  layer->setName(name);
  layer->setPlotStyleName(plotStyle);
  ASSERT_EQ(table->add(layer), Qarn::eOk);
  layer->close();
  table->close();
}

std::vector<CString> entries(const CKyUiPlotStyleNamesComboBox& list) {
  std::vector<CString> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetLBString(i));
  return texts;
}

TEST(KyUiPlotStyleNamesComboBox, ListsTheDrawingsNamesOrFollowsTheColor) {
  test::WorkingDatabase drawing;
  addLayer(drawing.database(), u"Walls", u"Thick");
  // This differs from "Thick" only in case, so the two share one entry, spelled as the first layer
  // has it.
  addLayer(drawing.database(), u"Doors", u"thick");
  addLayer(drawing.database(), u"Notes", u"Screened");
  test::DialogWith<CKyUiPlotStyleNamesComboBox, 1005> dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiPlotStyleNamesComboBox& list = dialog.control;

  list.SetUseOther(FALSE);
  list.AddItems();
  EXPECT_EQ(entries(list),
            (std::vector<CString>{_T("ByLayer"), _T("ByBlock"), _T("Normal"), _T("Thick"), _T("Screened")}));
  EXPECT_TRUE(list.IsWindowEnabled());

  // The mode throws out the five entries, selects the single ByColor entry and disables the list,
  // so the user can't choose a name.
  list.SetColorDependentMode();
  EXPECT_EQ(entries(list), (std::vector<CString>{CString(kydbGetReservedString(KyDb::kByColor, true))}));
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_FALSE(list.IsWindowEnabled());
}

}  // namespace
}  // namespace ky::ui
