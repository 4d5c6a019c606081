#pragma once

// The field-aware rich edit: plain text and fields, each field shown as its value and edited
// as one unit (typing over it, Backspace and Delete remove it whole). The control's own text
// is always what the user sees, so selections, lengths and the text limit count visible
// characters; the edit keeps beside it which stretches are fields and a copy of each field.

#include <map>
#include <memory>

#include "host/db/KyDbField.h"
#include "host/ui/FieldText.h"
#include "host/win/Afx.h"

class CKyFdUiEdit : public CRichEditCtrl {
 public:
  CKyFdUiEdit();
  ~CKyFdUiEdit() override;

  // Plain text in and out; flag 0 is the only form (fields read as the values they show).
  void ShowText(const CString& text, int flags = 0);
  void GetText(CString& text, int flags = 0) const;

  // Shows the content of a field: its text with its child fields as fields. A field that is not
  // a text field is shown as one field.
  Qarn::ErrorStatus ShowField(const KyDbField* field);
  // Writes the content into `field`: a text field whose children are copies of the fields
  // shown, at their places in the text.
  Qarn::ErrorStatus StoreField(KyDbField* field) const;

  BOOL HasFields() const { return m_content.hasFields() ? TRUE : FALSE; }
  void SetFieldReadOnly(BOOL readOnly = TRUE) { m_fieldsReadOnly = readOnly != FALSE; }
  BOOL GetFieldReadOnly() const { return m_fieldsReadOnly ? TRUE : FALSE; }
  void SetHighlightFields(BOOL highlight = TRUE);
  BOOL GetHighlightFields() const { return m_highlight ? TRUE : FALSE; }

  const ky::ui::FieldText& content() const { return m_content; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Editing (KyFdUiEditInput.cpp).
  bool handleEditing(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT removeRange(ky::ui::TextRange range);
  LRESULT replaceRange(ky::ui::TextRange range, const std::u16string& text, UINT message, WPARAM wParam, LPARAM lParam);
  ky::ui::TextRange selection() const;
  void selectRange(ky::ui::TextRange range);
  std::u16string controlText() const;
  void reconcile();
  void paint();  // KyFdUiEditPaint.cpp
  void paintSelection(CDC& dc, const CRect& client);

  void setPlainContent(const std::u16string& text);
  void releaseFields(const std::vector<int>& keys);
  void showContent();

  ky::ui::FieldText m_content;
  std::map<int, std::unique_ptr<KyDbField>> m_fields;
  int m_nextKey = 0;
  bool m_fieldsReadOnly = false;
  bool m_highlight = false;
  // Set while the edit talks to the rich edit itself: those messages go straight through.
  mutable bool m_passThrough = false;
  bool m_systemBackground = true;
  COLORREF m_background = 0;
};
