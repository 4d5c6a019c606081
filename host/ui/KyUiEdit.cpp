/*
 * Keeps an edit's limits and passes them with the window's text to checkEditText; the derived
 * edits differ only in the value kind they report.
 */
#include "host/ui/KyUiEdit.h"

#include <utility>

CKyUiEdit::CKyUiEdit() = default;

CKyUiEdit::~CKyUiEdit() = default;

void CKyUiEdit::SetRange(double low, double high) {
  // The bounds may come in either order: 5 and 1 are kept as 1 to 5.
  if (low > high) std::swap(low, high);
  m_range = ky::ui::EditRange{low, high};
}

BOOL CKyUiEdit::Validate() {
  if (!GetSafeHwnd()) return FALSE;
  CString text;
  GetWindowText(text);
  return ky::ui::checkEditText(text.str(), ValueKind(), m_styleMask, m_range) == ky::ui::EditVerdict::Accepted;
}

CKyUiNumericEdit::CKyUiNumericEdit() = default;

CKyUiNumericEdit::~CKyUiNumericEdit() = default;

CKyUiAngleEdit::CKyUiAngleEdit() = default;

CKyUiAngleEdit::~CKyUiAngleEdit() = default;
