/*
 * Supplies what the user interface tests run on: dialog templates registered as a resource module,
 * access to painted operations, and objects that set up a folder or a database and undo it when
 * destroyed. The templates are static tables, and the module is registered once, on the first
 * request.
 */
#include "tests/host/ui/UiTestSupport.h"

#include <stdlib.h>

#include <system_error>

#include "host/db/KyDbHostApplicationServices.h"
#include "host/win/ResourceModule.h"

namespace ky::ui::test {
namespace {

constexpr DWORD kVisible = WS_VISIBLE | WS_TABSTOP;

// Tests bind these controls by id and compare positions with numbers worked out from this table.
// Control 1001, at (10,10) with a size of 180 x 80, is expected at (10,10)-(190,90), so a change
// here alters those expectations.
const win::ControlTemplate kDialogControls[] = {
    {WC_LISTVIEW, 1001, 10, 10, 180, 80, kVisible | LVS_REPORT, 0, u""},
    {WC_EDIT, 1022, 200, 10, 90, 20, kVisible | ES_AUTOHSCROLL, 0, u""},
    {WC_EDIT, 1024, 200, 35, 90, 20, kVisible | ES_AUTOHSCROLL, 0, u""},
    {WC_COMBOBOX, 1016, 200, 60, 90, 120, kVisible | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, u""},
    {WC_COMBOBOX, 1003, 200, 85, 90, 120, kVisible | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, u""},
    {WC_COMBOBOX, 1005, 200, 110, 90, 120, kVisible | CBS_DROPDOWNLIST, 0, u""},
    {RICHEDIT_CLASS, 1029, 10, 100, 180, 20, kVisible | ES_AUTOHSCROLL, 0, u""},
    {WC_TABCONTROL, 1023, 10, 125, 180, 40, kVisible, 0, u""},
    {WC_STATIC, 1036, 200, 140, 10, 10, WS_VISIBLE, 0, u"Annotative"},
    {WC_BUTTON, 1, 60, 170, 70, 22, kVisible | BS_PUSHBUTTON, 0, u"OK"},
    {WC_BUTTON, 2, 140, 170, 70, 22, kVisible | BS_PUSHBUTTON, 0, u"Cancel"},
    {WC_BUTTON, 57670, 220, 170, 70, 22, kVisible | BS_PUSHBUTTON, 0, u"Help"},
};

const win::ControlTemplate kPageControls[] = {
    {WC_EDIT, 1100, 5, 5, 100, 20, kVisible | ES_AUTOHSCROLL, 0, u""},
};

const win::DialogTemplate kDialogs[] = {
    {kTestDialog, WS_POPUP, 0, 0, 0, 300, 200, u"Test", kDialogControls, std::size(kDialogControls)},
    {kTestPage, WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 160, 20, u"", kPageControls,
     std::size(kPageControls)},
};

const win::StringResource kStrings[] = {{26, u"Attribute"}, {46, u"Text Options"}};

const win::ResourceTable kTable = {kStrings, std::size(kStrings), kDialogs, std::size(kDialogs)};

}  // namespace

HINSTANCE testResources() {
  // The test dialog holds a rich edit, which needs the rich edit classes as every program does.
  static BOOL richEdit = AfxInitRichEdit2();
  // The module depends on the line above, so the order counts. Both values are set once; if the
  // rich edit classes can't be loaded, every call answers null.
  static HINSTANCE module = richEdit ? win::registerResourceModule(&kTable, u"UiTestResources") : nullptr;
  return module;
}

KyCmColor indexColor(int index) {
  KyCmColor color;
  color.setColorIndex(index);
  return color;
}

std::vector<win::DrawOp> paintedOps(HWND hwnd, win::DrawKind kind) {
  std::vector<win::DrawOp> ops;
  // A window that is null or has not been painted gives an empty list, not an error.
  if (!hwnd || !hwnd->painted) return ops;
  for (const win::DrawOp& op : hwnd->painted->ops())
    if (op.kind == kind) ops.push_back(op);
  return ops;
}

TemporaryFolder::TemporaryFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "ky-ui-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer itself, so `pattern` holds the real name only
  // after the call. If either step fails, m_path stays empty, which the fixtures check for.
  if (!error && ::mkdtemp(pattern.data())) m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // Nothing is removed when no folder was made. The error argument keeps a failed removal from
  // being thrown out of the destructor.
  if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
}

WorkingDatabase::WorkingDatabase() : m_database(std::make_unique<KyDbDatabase>()) {
  // The previous database is only remembered, not owned. Nested objects must be destroyed in
  // reverse order for the right one to return.
  m_previous = kydbHostApplicationServices()->workingDatabase();
  kydbHostApplicationServices()->setWorkingDatabase(m_database.get());
}

// The body runs before m_database is destroyed, so the services have let go of the drawing by the
// time it is deleted.
WorkingDatabase::~WorkingDatabase() { kydbHostApplicationServices()->setWorkingDatabase(m_previous); }

}  // namespace ky::ui::test

void PrintTo(const CString& text, std::ostream* out) { *out << '"' << ky::win::toUtf8(text.str()) << '"'; }

void PrintTo(const KyString& text, std::ostream* out) { *out << '"' << ky::win::toUtf8(text.str()) << '"'; }
