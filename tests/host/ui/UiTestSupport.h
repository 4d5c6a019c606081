#pragma once

// What the framework's tests share: a resource module with the dialogs they create, a working
// database and a temporary folder for the length of a test.

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "host/db/KyCmColor.h"
#include "host/db/KyDbDatabase.h"
#include "host/ui/VuUiDialog.h"
#include "host/win/Afx.h"
#include "host/win/DisplayList.h"

namespace ky::ui::test {

// A dialog of 300 x 200 pixels with a list view (1001), a distance edit (1022), an angle edit
// (1024), a color list (1016), a lineweight list (1003), a plot style list (1005), a rich edit
// (1029), a tab control (1023), OK (1), Cancel (2) and Help (57670).
constexpr UINT kTestDialog = 900;
// A tab page with one edit (1100).
constexpr UINT kTestPage = 901;

HINSTANCE testResources();

// Installs a new drawing as the working database and takes it away again.
class WorkingDatabase {
 public:
  WorkingDatabase();
  ~WorkingDatabase();
  KyDbDatabase& database() { return *m_database; }

 private:
  std::unique_ptr<KyDbDatabase> m_database;
  KyDbDatabase* m_previous = nullptr;
};

// A new folder of its own under the system's temporary folder, so that tests of builds that
// run at the same time never share a file; removed with its contents. The path is empty when
// no folder could be made.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Creates a framework dialog of `templateId` modeless, from the test resources, and destroys it.
template <class Dialog>
class Modeless {
 public:
  explicit Modeless(Dialog& dialog, UINT templateId = kTestDialog) : m_dialog(dialog) {
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(testResources());
    m_created = m_dialog.Create(templateId, nullptr) != FALSE;
    AfxSetResourceHandle(previous);
  }
  ~Modeless() {
    if (m_dialog.GetSafeHwnd()) m_dialog.DestroyWindow();
  }
  bool created() const { return m_created; }

 private:
  Dialog& m_dialog;
  bool m_created = false;
};

// A framework dialog of the test template with one control bound to the member `control`.
template <class Control, int ControlId>
class DialogWith : public CVuUiDialog {
 public:
  DialogWith() : CVuUiDialog(kTestDialog) {}
  void DoDataExchange(CDataExchange* dx) override {
    CVuUiDialog::DoDataExchange(dx);
    DDX_Control(dx, ControlId, control);
  }
  Control control;
};

KyCmColor indexColor(int index);

// What the window's last painting drew of one kind, in order.
std::vector<win::DrawOp> paintedOps(HWND hwnd, win::DrawKind kind);

}  // namespace ky::ui::test

// Readable texts in test failures.
void PrintTo(const CString& text, std::ostream* out);
void PrintTo(const KyString& text, std::ostream* out);
