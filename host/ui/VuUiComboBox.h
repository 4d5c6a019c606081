#pragma once

// The framework's combo boxes. CKyUiComboBox draws its entries itself when its template makes
// it owner-drawn: an image part (DrawItemImage, which each kind of list fills in) and the text.

#include "host/win/Afx.h"

class CVuUiComboBox : public CComboBox {
 public:
  CVuUiComboBox();
  ~CVuUiComboBox() override;

  // The text of entry `index`; empty for a position without an entry.
  CString GetLBString(int index) const;
};

class CKyUiComboBox : public CVuUiComboBox {
 public:
  CKyUiComboBox();
  ~CKyUiComboBox() override;

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

  // Draws the image part of one entry into `rect` (the square at the entry's left edge). The
  // rectangle is the caller's: a list may change it while drawing.
  virtual void DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue);

 protected:
  // An owner-drawn list keeps its entries' texts too, so that they can be read back.
  void PreSubclassWindow() override;
  // Whether entries have an image part; lists without images draw their text from the left.
  virtual bool HasItemImages() const { return false; }
};

// A list of the names of a symbol table (layers, linetypes, text styles), in the order given.
class CKyUiSymbolComboBox : public CKyUiComboBox {
 public:
  CKyUiSymbolComboBox();
  ~CKyUiSymbolComboBox() override;
};
