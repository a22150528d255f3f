// A print back end that prints nothing and records, on the shared log, what the print flow asked of
// it; the test sets what the dialog, the printers, the job and the preview do. Its page device draws on
// a recording surface.
//
// Line formats:
//   print dialog [cancelled]       printer default | printer none        printer release
//   job start [failed]             job end | job abort                   page start <n> [failed] | page end
//   preview open <pages>           preview close <pages> [print]
#pragma once

#include <optional>
#include <string>

#include "platform/framework/PrintFlow.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/RecordingSurface.h"

namespace quorby {

class RecordingPageDevice final : public PageDevice {
  public:
    explicit RecordingPageDevice(EventLog& log, Rect page = {0, 0, 500, 700}) : m_log(log), m_page(page) {}

    Surface& PageSurface() override { return m_surface; }
    Rect DrawingRect() override { return m_page; }
    bool StartPage(int page) override;
    bool EndPage() override;

    // The page whose start fails (none by default).
    void FailAtPage(int page) { m_failAt = page; }
    RecordingSurface& Recorded() { return m_surface; }

  private:
    EventLog& m_log;
    Rect m_page;
    RecordingSurface m_surface;
    std::optional<int> m_failAt;
};

class RecordingPrintFlow final : public PrintFlow {
  public:
    RecordingPrintFlow(EventLog& log, Shell& shell) : PrintFlow(shell), m_log(log), m_device(log) {}

    // What the print dialog answers (true: print); it marks the range chosen when set.
    bool dialogPrints = true;
    std::optional<PageSpan> dialogRange;
    bool hasDefaultPrinter = true;
    bool standIn = false;
    bool jobStarts = true;
    bool jobEnds = true;
    // What the user leaves the preview with; a deferred preview closes when the test calls ClosePreview.
    PreviewOutcome previewOutcome;
    bool previewDeferred = false;

    RecordingPageDevice& Device() { return m_device; }
    // The page the open preview drew, through the shared preview loop.
    RecordingPageDevice* PreviewDevice() { return m_previewDevice ? &*m_previewDevice : nullptr; }
    bool PreviewShowing() const { return static_cast<bool>(m_closePreview); }
    // Closes a deferred preview with the outcome set.
    void ClosePreview();

  private:
    bool RunPrintDialog(PrintInfo& info) override;
    bool OpenDefaultPrinter() override;
    bool HasPrinter() const override { return m_printer; }
    void ReleasePrinter() override;
    std::string PrinterTarget() const override { return "Test Printer"; }
    bool PrintsToStandIn() const override { return standIn; }
    PageDevice* StartJob() override;
    bool EndJob(bool drawn) override;
    void OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) override;

    EventLog& m_log;
    RecordingPageDevice m_device;
    std::optional<RecordingPageDevice> m_previewDevice;
    bool m_printer = false;
    PreviewClosed m_closePreview;
};

} // namespace quorby
