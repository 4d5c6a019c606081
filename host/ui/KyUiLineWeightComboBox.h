#pragma once

// The lineweight list: ByLayer, ByBlock, Default and the standard lineweights, each drawn with
// a sample line. A lineweight that a drawing holds but the standard list lacks gets an entry of
// its own when it is looked up, so that showing it and writing it back never changes it.

#include "host/ui/VuUiComboBox.h"

class CKyUiLineWeightComboBox : public CKyUiComboBox {
 public:
  CKyUiLineWeightComboBox();
  ~CKyUiLineWeightComboBox() override;

  void AddItems();

  // The position of the entry for `lineWeight` (hundredths of a millimetre, or -1 ByLayer, -2
  // ByBlock, -3 Default), or CB_ERR for a value that is no lineweight.
  int FindItemByLineWeight(int lineWeight);
  // The lineweight of the selected entry; ByLayer when nothing is selected.
  int GetCurrentItemLineWeight() const;

  void DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) override;

 protected:
  void PreSubclassWindow() override;
  bool HasItemImages() const override { return true; }

 private:
  int insertLineWeight(int lineWeight);
};
