// The framework's side of printing on Windows: the print dialog (page 1 only) or the default printer,
// the job on the printer's device context through the GDI surface, and the print preview window.
#pragma once

#include <string>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Shell.h"

namespace quorby {

class Win32PrintFramework final : public PreviewPrintFramework {
  public:
    Win32PrintFramework(HINSTANCE instance, Win32Shell& shell) : m_instance(instance), m_shell(shell) {}
    ~Win32PrintFramework() override;

    bool DoPreparePrinting(View& view, PrintInfo& info) override;
    void OnFilePrint(View& view, bool direct) override;
    void OnFilePrintPreview(View& view) override;

  private:
    // The default printer's device context, or none.
    HDC DefaultPrinter();
    void ReleasePrinter();
    void RunJob(View& view, PrintInfo& info);

    HINSTANCE m_instance;
    Win32Shell& m_shell;
    HDC m_printer = nullptr;
    std::wstring m_printerName;
    bool m_bBusy = false;
};

// The page's drawing rectangle on a printer: its printable area in device pixels, from (0, 0).
Rect PrintableRect(HDC printer);

} // namespace quorby
