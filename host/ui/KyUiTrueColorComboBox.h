#pragma once

// The color list: ByLayer, ByBlock, the seven standard colors, the recently used colors and the
// entry for another color, each drawn with a swatch. An entry's item value is its position, so
// ByLayer has item value 0; the ByBlock swatch shows the block color the list is given.

#include "host/db/KyCmColor.h"
#include "host/ui/ColorListModel.h"
#include "host/ui/KyUiMRUComboBox.h"

class CKyUiTrueColorComboBox : public CKyUiMRUComboBox {
 public:
  CKyUiTrueColorComboBox();
  ~CKyUiTrueColorComboBox() override;

  void AddItems() override;

  void SetBlockColor(const KyCmColor& color) { m_blockColor = color; }
  const KyCmColor& GetBlockColor() const { return m_blockColor; }

  // The color of the selected entry (index 256 for ByLayer, 0 for ByBlock); FALSE when no color
  // entry is selected.
  BOOL GetCurrentItemColor(KyCmColor& color) const;

  // Makes `color` an entry of the list and answers the entry's position.
  int AddColorToMRU(const KyCmColor& color);

  // The screen color an entry of `color` is drawn in.
  COLORREF getColorData(const KyCmColor& color) const;

  void DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) override;

 protected:
  bool HasItemImages() const override { return true; }
  // Asks for another color (CKyUiColorDialog) and selects its entry.
  BOOL ChooseOther() override;

 private:
  static CString entryText(const ky::ui::ColorEntry& entry);

  ky::ui::ColorListModel m_model;
  KyCmColor m_blockColor;
};
