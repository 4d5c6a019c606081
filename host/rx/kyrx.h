#pragma once

// Every run-time registry service in one include.

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxDynamicLinker.h"
#include "host/rx/KyRxService.h"
#include "host/rx/kyrxAbort.h"
#include "host/rx/rxdefs.h"
