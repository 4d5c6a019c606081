#pragma once

// Every editor service in one include.

#include "host/ed/kyedCommandLine.h"
#include "host/ed/kyedEntGet.h"
#include "host/ed/kyedEntityName.h"
#include "host/ed/kyedGeometry.h"
#include "host/ed/kyedMTextEditor.h"
#include "host/ed/kyedPick.h"
#include "host/ed/kyedResbuf.h"
#include "host/ed/kyedSelection.h"
#include "host/ed/kyedSysVar.h"
