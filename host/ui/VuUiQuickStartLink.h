#pragma once

// A help link: a help icon and the control's text, opening a help topic when clicked. The
// settings may be made before the control's window exists (a dialog's constructor makes them).

#include "host/win/Afx.h"

class CVuUiQuickStartLink : public CStatic {
 public:
  CVuUiQuickStartLink();
  ~CVuUiQuickStartLink() override;

  void SetHelpTopic(LPCTSTR topic) { m_topic = topic; }
  const CString& GetHelpTopic() const { return m_topic; }
  void SetIconToRight(BOOL right = TRUE) { m_iconRight = right != FALSE; }
  // The text is shown as plain text; only the icon looks like a link. The whole control still
  // opens the topic.
  void SetNoTextHyperlink(BOOL noHyperlink = TRUE) { m_noTextLink = noHyperlink != FALSE; }

  // Resizes the control to its icon and text, keeping its top-left corner.
  void SizeToContent();

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CSize contentSize(CDC& dc) const;
  void paint();
  void openTopic() const;

  CString m_topic;
  bool m_iconRight = false;
  bool m_noTextLink = false;
  bool m_pressed = false;
};
