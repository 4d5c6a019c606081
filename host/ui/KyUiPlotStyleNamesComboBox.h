#pragma once

// The plot style list. In a drawing with named plot styles it lists ByLayer, ByBlock and the
// drawing's plot style names; in color-dependent mode the plot style follows the color, so the
// list shows that one fixed entry and cannot be changed.

#include "host/ui/KyUiMRUComboBox.h"

class KyDbDatabase;

class CKyUiPlotStyleNamesComboBox : public CKyUiMRUComboBox {
 public:
  CKyUiPlotStyleNamesComboBox();
  ~CKyUiPlotStyleNamesComboBox() override;

  // Fills from the working database.
  void AddItems() override;

  void SetColorDependentMode(BOOL colorDependent = TRUE);
  BOOL GetColorDependentMode() const { return m_colorDependent ? TRUE : FALSE; }

 private:
  void addNamedItems(KyDbDatabase* database);

  bool m_colorDependent = false;
};
