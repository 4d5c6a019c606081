#include "host/ui/KyUiColorDialog.h"

#include "host/ui/ColorText.h"
#include "host/win/ResourceModule.h"

namespace {

const ky::win::ControlTemplate kControls[] = {
    {WC_STATIC, 1000, 10, 10, 260, 16, WS_VISIBLE, 0, u"Index color (1 to 255) or true color (R,G,B):"},
    {WC_EDIT, CKyUiColorDialog::kColorEditId, 10, 30, 260, 20, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, u""},
    {WC_BUTTON, IDOK, 120, 60, 70, 22, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, u"OK"},
    {WC_BUTTON, IDCANCEL, 200, 60, 70, 22, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, u"Cancel"},
};

// Centred on the list that asked, so that it shows over the dialog it belongs to.
const ky::win::DialogTemplate kDialogs[] = {
    {CKyUiColorDialog::kTemplateId, WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 0, 280, 92, u"Select Color", kControls,
     std::size(kControls)},
};

const ky::win::ResourceTable kTable = {nullptr, 0, kDialogs, std::size(kDialogs)};

HINSTANCE frameworkResources() {
  // The static registers the tables on the first call; later calls reuse the same handle.
  static HINSTANCE module = ky::win::registerResourceModule(&kTable, u"KyUiFrameworkResources");
  return module;
}

}  // namespace

CKyUiColorDialog::CKyUiColorDialog(const KyCmColor& initial, CWnd* parent)
    : CVuUiDialog(kTemplateId, parent), m_color(initial) {}

CKyUiColorDialog::~CKyUiColorDialog() = default;

INT_PTR CKyUiColorDialog::DoModal() {
  HINSTANCE previous = AfxGetResourceHandle();
  // The handle must be switched before the base class looks up the template, and is put back
  // afterwards so that the caller's own resources are found again.
  AfxSetResourceHandle(frameworkResources());
  INT_PTR result = CVuUiDialog::DoModal();
  AfxSetResourceHandle(previous);
  return result;
}

BOOL CKyUiColorDialog::OnInitDialog() {
  CVuUiDialog::OnInitDialog();
  // The text is set after the base call, once the dialog's controls are in place.
  SetDlgItemText(kColorEditId, CString(ky::ui::colorText(m_color)));
  return TRUE;
}

void CKyUiColorDialog::OnOK() {
  CString text;
  GetDlgItemText(kColorEditId, text);
  std::optional<KyCmColor> color = ky::ui::parseColorText(text.str());
  if (!color) {
    ::MessageBeep(0);
    CWnd* edit = GetDlgItem(kColorEditId);
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SetFocus();
    return;
  }
  m_color = *color;
  CVuUiDialog::OnOK();
}
