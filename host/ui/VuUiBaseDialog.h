#pragma once

// The root of the framework's dialogs: saved settings under a dialog name, context help, the
// layout that follows resizing, and hiding the dialog while the user works in the drawing.

#include "host/ui/ResizeLayout.h"
#include "host/win/Afx.h"

class CListCtrl;

// One row of a dialog's resize table: a control, a sum of KYUI_* behaviours and the share of the
// dialog's change of size, in percent, that the behaviours follow.
struct KyUiControlProperty {
  UINT controlId;
  DWORD flags;
  DWORD percent;
};

enum : DWORD {
  KYUI_MOVEX = 1,
  KYUI_MOVEY = 2,
  KYUI_MOVEXY = 3,
  KYUI_STRETCHX = 16,
  KYUI_STRETCHY = 32,
  KYUI_STRETCHXY = 48,
};

class CVuUiBaseDialog : public CDialog {
 public:
  explicit CVuUiBaseDialog(UINT templateId, CWnd* parent = nullptr);
  ~CVuUiBaseDialog() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  BOOL OnInitDialog() override;

  // Saved settings.
  void SetDialogName(LPCTSTR name) { m_dialogName = name; }
  const CString& GetDialogName() const { return m_dialogName; }
  BOOL GetColumnSizes(CListCtrl* list);
  BOOL SaveColumnSizes(CListCtrl* list);

  // Help.
  void SetContextHelpFileName(LPCTSTR fileName) { m_helpFileName = fileName; }
  const CString& GetContextHelpFileName() const { return m_helpFileName; }
  void SetContextHelpPrefix(LPCTSTR prefix) { m_helpPrefix = prefix; }
  const CString& GetContextHelpPrefix() const { return m_helpPrefix; }
  void SetDialogHelpTag(LPCTSTR tag) { m_helpTag = tag; }
  const CString& GetDialogHelpTag() const { return m_helpTag; }
  // The dialog's help, run by the Help button (ID_HELP) and by F1; a dialog overrides it to open
  // its own topic. The default opens the topic made of the help prefix and the dialog help tag.
  virtual void ShowDialogHelp();

  // Work in the drawing: the dialog (with the main dialog it belongs to) is hidden until the
  // work is complete. CompleteEditorCommand(FALSE) gives up the dialog as Cancel does.
  void BeginEditorCommand();
  void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
  BOOL IsEditorCommandActive() const { return m_editorCommand; }

  // Layout.
  BOOL SetControlProperty(const KyUiControlProperty* entries, DWORD count);
  BOOL AddControl(UINT controlId);
  BOOL RemoveControl(UINT controlId);
  BOOL MoveControlY(UINT controlId, LONG percent);
  BOOL StretchControlX(UINT controlId, LONG percent);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL addRule(UINT controlId, DWORD flags, LONG percent);
  void followSize(int width, int height);
  CVuUiBaseDialog* topDialog();

  ky::ui::ResizeLayout m_layout;
  CString m_dialogName;
  CString m_helpFileName;
  CString m_helpPrefix;
  CString m_helpTag;
  bool m_editorCommand = false;
  HWND m_focusBeforeCommand = nullptr;
};
