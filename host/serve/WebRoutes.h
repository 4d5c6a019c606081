#pragma once

// The page's requests and their answers: the page's own files, the state (long polling), the
// pictures and the actions, each checked by the access guard first.

#include <httplib.h>

#include "host/serve/AccessGuard.h"
#include "host/serve/WebServer.h"

namespace ky::serve {

void installRoutes(httplib::Server& server, const ServerParts& parts, const AccessGuard& guard);

}  // namespace ky::serve
