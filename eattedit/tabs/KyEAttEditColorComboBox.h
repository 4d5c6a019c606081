#pragma once

// The Properties tab's color list: the framework's true-color list, whose ByLayer entry (item
// value 0) shows the color of the layer chosen in the tab instead of a fixed swatch.

#include <memory>

#include "host/db/KyCmColor.h"
#include "host/ui/KyUiTrueColorComboBox.h"

class KyEAttEditColorComboBox : public CKyUiTrueColorComboBox {
 public:
  ~KyEAttEditColorComboBox() override;

  void DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) override;

  // The color that entries of item value 0 are drawn in from now on.
  void SetLayerColor(const KyCmColor& color);

 private:
  // Absent until the tab first hands over a layer color; until then the base draws the entry.
  std::unique_ptr<KyCmColor> m_pLayerColor;
};
