#pragma once

// The busy cursor shown while the program works inside one user action. Headless, the cursor
// is a count that a front end and a test can read: busy while it is above zero.

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

namespace ky::win {

int waitCursorDepth();

}  // namespace ky::win
