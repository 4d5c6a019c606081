#pragma once

// Everything of the Win32 layer in one include, as code written for the platform expects.

#include "host/win/Clock.h"
#include "host/win/CommCtrl.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/MessageBox.h"
#include "host/win/MessageQueue.h"
#include "host/win/ResourceModule.h"
#include "host/win/Window.h"
#include "host/win/WindowClass.h"
