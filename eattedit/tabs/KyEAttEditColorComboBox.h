#pragma once

// The Properties tab's color list (control 1016): the framework's true-color list.

#include "host/ui/KyUiTrueColorComboBox.h"

class KyEAttEditColorComboBox : public CKyUiTrueColorComboBox {};
