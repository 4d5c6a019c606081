// A module for kyhost's tests: its command ABORTNOW ends the host as a failed close would.

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/kyrxAbort.h"

namespace {

KyEdCommandStack* commandStack() {
  return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK));
}

void abortNow() { kyrx_abort(u"%s", u"the test module gives up"); }

}  // namespace

extern "C" KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode message, void*) {
  switch (message) {
    case KyRx::kInitAppMsg:
      commandStack()->addCommand(u"KY_AbortModule", u"ABORTNOW", u"", 0, abortNow);
      return KyRx::kRetOK;
    case KyRx::kUnloadAppMsg:
      commandStack()->removeGroup(u"KY_AbortModule");
      return KyRx::kRetOK;
    case KyRx::kNullMsg: return KyRx::kRetOK;
  }
  return KyRx::kRetOK;
}

extern "C" std::uint32_t kyrxGetApiVersion() { return KyRx::kApiVersion; }
