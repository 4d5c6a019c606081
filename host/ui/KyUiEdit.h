#pragma once

// The framework's edits. Validate tells whether the text is acceptable; it shows nothing, so
// that the dialog decides how to bring the user back to the box.

#include <optional>

#include "host/ui/EditCheck.h"
#include "host/win/Afx.h"

class CKyUiEdit : public CEdit {
 public:
  CKyUiEdit();
  ~CKyUiEdit() override;

  void SetStyleMask(DWORD mask) { m_styleMask = mask; }
  DWORD GetStyleMask() const { return m_styleMask; }

  // Numbers outside [low, high] are refused (angles in radians).
  void SetRange(double low, double high);

  BOOL Validate();

 protected:
  virtual ky::ui::EditValueKind ValueKind() const { return ky::ui::EditValueKind::Text; }

 private:
  DWORD m_styleMask = 0;
  std::optional<ky::ui::EditRange> m_range;
};

// An edit for a distance in the drawing's current units.
class CKyUiNumericEdit : public CKyUiEdit {
 public:
  CKyUiNumericEdit();
  ~CKyUiNumericEdit() override;

 protected:
  ky::ui::EditValueKind ValueKind() const override { return ky::ui::EditValueKind::Distance; }
};

// An edit for an angle in the drawing's current angular units.
class CKyUiAngleEdit : public CKyUiEdit {
 public:
  CKyUiAngleEdit();
  ~CKyUiAngleEdit() override;

 protected:
  ky::ui::EditValueKind ValueKind() const override { return ky::ui::EditValueKind::Angle; }
};
