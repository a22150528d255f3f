// The one way platform/win32 includes the Windows headers. The platform interfaces use the window
// system's names for their constants (DT_CENTER, MB_OK, VK_F6, IDOK) and methods (DrawText, TextOut,
// MessageBox, GetOpenFileName); they are declared first, so the macros that windows.h then defines with the
// same values only ever meet plain uses. The function-name macros that would rename our methods are removed.
#pragma once

#include "platform/Services.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/framework/Application.h"
#include "platform/framework/DocumentServices.h"
#include "platform/framework/Printing.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commdlg.h>
#include <mmsystem.h>

#undef DrawText
#undef TextOut
#undef MessageBox
#undef GetProfileInt
#undef WriteProfileInt
#undef GetOpenFileName
#undef GetSaveFileName
