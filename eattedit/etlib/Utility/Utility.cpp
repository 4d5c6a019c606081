/*
 * Turns an error status into one line of source, line number and status text, either shown as an
 * alert after which the caller carries on, or passed to an abort when a close has failed.
 */
#include "eattedit/etlib/Utility/Utility.h"

#include "host/ed/kyedCommandLine.h"
#include "host/rx/kyrxAbort.h"

namespace {

constexpr const TCHAR* kStatusAlertFormat = u"!%s@%d: %s";
constexpr int kAlertBufferSize = 1024;

// The source and line that an abort names: the close check itself, wherever the close was.
constexpr const TCHAR* kAbortSourceName = u"Utility";
constexpr int kAbortLine = 66;

}  // namespace

CString FormatStatusAlert(LPCTSTR sourceName, int line, Qarn::ErrorStatus status) {
  CString text;
  text.Format(kStatusAlertFormat, sourceName, line, qarnErrorStatusText(status));
  // Leaves room for a terminator: 1023 characters pass whole, 1024 lose the last.
  if (text.GetLength() >= kAlertBufferSize) return text.Left(kAlertBufferSize - 1);
  return text;
}

bool ShowStatusAlert(LPCTSTR sourceName, int line, Qarn::ErrorStatus status) {
  kyedAlert(FormatStatusAlert(sourceName, line, status));
  // Always false, so a failing caller can report and return in one statement.
  return false;
}

void CloseOrAbort(Qarn::ErrorStatus closeStatus) {
  if (closeStatus == Qarn::eOk) return;
  kyrx_abort(kStatusAlertFormat, kAbortSourceName, kAbortLine, qarnErrorStatusText(closeStatus));
}
