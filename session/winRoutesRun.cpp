#include "session/winRoutesOpen.h"

// The main dialog joins the module with the edit session; until then the selection's results
// reach this point and no dialog opens.
void RunEAttEditDialog(const CString&, const CString&, KyDbObjectId) {}
