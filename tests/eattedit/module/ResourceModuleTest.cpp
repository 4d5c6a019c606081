/*
 * Checks, with the module loaded, that its resources hold the strings and dialog controls listed
 * here by number.
 */
#include <gtest/gtest.h>

#include "eattedit/module/Resources.h"
#include "host/win/ResourceModule.h"
#include "tests/eattedit/module/ModuleTestSupport.h"

namespace {

// Every text the editor loads by number.
TEST(ResourceModuleTest, HoldsEveryStringTheEditorLoads) {
  LoadedModule module;
  std::vector<UINT> ids;
  for (UINT id = 11; id <= 26; ++id) ids.push_back(id);
  // 27, 31, 33, 39 and 47 are absent from the list, so an empty string under one of them does not
  // fail the test.
  for (UINT id : {28, 29, 30, 32, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 48, 49, 50}) ids.push_back(id);
  for (UINT id : ids) EXPECT_FALSE(LoadResourceText(id).IsEmpty()) << "string " << id;
}

// The controls the editor's classes bind or look up, by template.
TEST(ResourceModuleTest, EachTemplateHoldsTheControlsItsDialogUses) {
  LoadedModule module;
  struct Case {
    UINT dialog;
    std::vector<int> controls;
  };
  const Case kCases[] = {
      {101, {1025, 1026, 1032, 1023, 1031, 1, 2, 57670, 1070}},
      {102, {1001, 1028, 1029, 1033}},
      {103, {1014, 1015, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1026, 1027, 1034, 1035, 1036}},
      {104, {1002, 1003, 1004, 1005, 1007, 1016}},
  };
  for (const Case& c : kCases) {
    const ky::win::DialogTemplate* pDialog = ky::win::findDialogTemplate(ResourceInstance(), c.dialog);
    // Has to stop the test here, because the loop below reads through the pointer.
    ASSERT_NE(pDialog, nullptr) << "template " << c.dialog;
    for (int id : c.controls) {
      int found = 0;
      // Counts instead of stopping at the first hit, so a duplicate fails too: two controls
      // numbered 1026 give 2, not 1.
      for (size_t i = 0; i < pDialog->controlCount; ++i) found += pDialog->controls[i].id == id ? 1 : 0;
      EXPECT_EQ(found, 1) << "template " << c.dialog << " control " << id;
    }
  }
}

}  // namespace
