// The print back end on Windows: the print dialog (page 1 only) or the default printer, the job on the
// printer's device context through the GDI surface, and the print preview window. The commands' flow
// is the framework's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/framework/PrintFlow.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Shell.h"

namespace quorby {

class Win32FrameWindow;

// The page device of a job on a printer's device context: the device's own page begin and end.
class PrinterPageDevice final : public PageDevice {
  public:
    explicit PrinterPageDevice(HDC printer) : m_printer(printer), m_surface(printer) {}

    Surface& PageSurface() override { return m_surface; }
    Rect DrawingRect() override;
    bool StartPage(int page) override;
    bool EndPage() override;

  private:
    HDC m_printer;
    GdiSurface m_surface;
};

class Win32PrintFramework final : public PrintFlow {
  public:
    // frame: the main window, which hosts the preview in its view's place.
    Win32PrintFramework(HINSTANCE instance, Win32Shell& shell, Win32FrameWindow& frame)
        : PrintFlow(shell), m_instance(instance), m_shell(shell), m_frame(frame) {}
    ~Win32PrintFramework() override;

  private:
    bool RunPrintDialog(PrintInfo& info) override;
    bool OpenDefaultPrinter() override;
    bool HasPrinter() const override { return m_printer != nullptr; }
    void ReleasePrinter() override;
    std::string PrinterTarget() const override;
    bool PrintsToStandIn() const override { return false; }
    PageDevice* StartJob() override;
    bool EndJob(bool drawn) override;
    void OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) override;

    HINSTANCE m_instance;
    Win32Shell& m_shell;
    Win32FrameWindow& m_frame;
    HDC m_printer = nullptr;
    std::wstring m_printerName;
    std::unique_ptr<PrinterPageDevice> m_job;
};

// The page's drawing rectangle on a printer: its printable area in device pixels, from (0, 0).
Rect PrintableRect(HDC printer);

} // namespace quorby
