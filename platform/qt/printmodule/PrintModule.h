// The print module: Qt's printing (the print dialog, the printers and the preview) in a library of its
// own, which the program loads on the first print or preview command, so that a game that never prints
// keeps none of Qt's print support in memory.
#pragma once

namespace quorby {

class PreviewPrintFramework;
class QtPreviewFrame;
class Shell;

// The module's one entry: a new print framework over the main window and the shell; the caller owns it.
using MakePrintFrameworkCall = PreviewPrintFramework* (*)(QtPreviewFrame* frame, Shell& shell);

inline constexpr const char* PRINT_MODULE_ENTRY = "quorby_make_print_framework";
inline constexpr const char* PRINT_MODULE_FILE = "quorby-print.so";

} // namespace quorby
