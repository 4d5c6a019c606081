#pragma once

// A list that remembers recently used entries and may end with an entry for choosing another
// value. Choosing that entry asks ChooseOther; when nothing is chosen the previous selection
// comes back and the parent hears nothing, so no handler ever sees the "other" entry selected.

#include "host/ui/VuUiComboBox.h"

class CKyUiMRUComboBox : public CKyUiComboBox {
 public:
  static constexpr DWORD_PTR kOtherItem = static_cast<DWORD_PTR>(-1);

  CKyUiMRUComboBox();
  ~CKyUiMRUComboBox() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  void SetUseOther(BOOL useOther) { m_useOther = useOther != FALSE; }
  BOOL GetUseOther() const { return m_useOther ? TRUE : FALSE; }

  // (Re)fills the entries.
  virtual void AddItems() = 0;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Adds the entry for choosing another value when the list offers it.
  void AddOtherItem();
  // The user chose the "other" entry: answer TRUE after selecting the value chosen, FALSE when
  // nothing was chosen. The default chooses nothing.
  virtual BOOL ChooseOther();

 private:
  BOOL OnSelChange();

  bool m_useOther = true;
  int m_lastSelection = CB_ERR;
};
