#pragma once

// The choice of another color for the color list: an index color (1 to 255) or a true color
// (R,G,B) typed into one box. The dialog's template is the framework's own.

#include "host/db/KyCmColor.h"
#include "host/ui/VuUiDialog.h"

class CKyUiColorDialog : public CVuUiDialog {
 public:
  static constexpr UINT kTemplateId = 30001;
  static constexpr int kColorEditId = 1001;

  explicit CKyUiColorDialog(const KyCmColor& initial, CWnd* parent = nullptr);
  ~CKyUiColorDialog() override;

  INT_PTR DoModal() override;
  const KyCmColor& GetColor() const { return m_color; }

  BOOL OnInitDialog() override;
  // Keeps the dialog open, with the text selected, while the box holds no color.
  void OnOK() override;

 private:
  KyCmColor m_color;
};
