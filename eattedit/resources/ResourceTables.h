#pragma once

// The parts of the resource module's table, each in a file of its own.

#include <cstddef>

#include "host/win/ResourceModule.h"

const ky::win::StringResource* ResourceStrings();
std::size_t ResourceStringCount();

// The dialog templates, in a fixed order: main dialog, then the three tabs.
const ky::win::DialogTemplate& MainDialogTemplate();
const ky::win::DialogTemplate& AttributeTabTemplate();
const ky::win::DialogTemplate& TextTabTemplate();
const ky::win::DialogTemplate& PropertiesTabTemplate();
