#include "eattedit/tabs/KyEAttEditColorComboBox.h"

namespace {

constexpr DWORD_PTR kLayerColorItem = 0;
constexpr int kSwatchInset = 3;

}  // namespace

KyEAttEditColorComboBox::~KyEAttEditColorComboBox() = default;

void KyEAttEditColorComboBox::SetLayerColor(const KyCmColor& color) {
  if (m_pLayerColor == nullptr) m_pLayerColor = std::make_unique<KyCmColor>();
  *m_pLayerColor = color;
}

// The swatch is a square at the entry's left edge, inset from the image rectangle, with a black
// frame just outside it; the caller gets the rectangle back as the frame left it.
void KyEAttEditColorComboBox::DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) {
  if (itemValue != kLayerColorItem || m_pLayerColor == nullptr) {
    CKyUiTrueColorComboBox::DrawItemImage(dc, rect, itemValue);
    return;
  }
  rect.right = rect.left + (rect.bottom - rect.top);
  rect.InflateRect(-kSwatchInset, -kSwatchInset);
  KyCmColor layerColor = *m_pLayerColor;
  dc.FillSolidRect(&rect, getColorData(layerColor));
  rect.InflateRect(1, 1);
  CBrush black(RGB(0, 0, 0));
  dc.FrameRect(&rect, &black);
}
