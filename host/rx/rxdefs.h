#pragma once

// Basic types of the run-time interface: the entry-point messages and answers, the interface
// version a module is checked against, and the two functions every module exports.

#include <cstdint>

#include "host/db/KyChar.h"

namespace KyRx {

enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

// The major version sits in the high 16 bits. A module built against another major version, or
// a newer minor one, uses calls this host does not have, so the host refuses to load it.
inline constexpr std::uint32_t kApiVersion = 0x00010000;

}  // namespace KyRx

// Exported by every module with unmangled names; the host looks both up when it loads one.
extern "C" {
KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode msg, void* appId);
std::uint32_t kyrxGetApiVersion();
typedef KyRx::AppRetCode (*KyRxEntryPointFn)(KyRx::AppMsgCode msg, void* appId);
typedef std::uint32_t (*KyRxGetApiVersionFn)();
}
