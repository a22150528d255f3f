// The print back end on Qt: the standard print dialog, the default printer or, where none is installed,
// a PDF file, the job on a QPrinter, and the print preview. The commands' flow is the framework's.
#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Services.h"
#include "platform/framework/PrintFlow.h"
#include "platform/qt/print/PrintJob.h"

namespace quorby {

class PrintPreviewPane;
class QtPreviewFrame;

class QtPrintFramework final : public PrintFlow {
  public:
    // The print dialog: true to print with the printer as the user set it up.
    using DialogRunner = std::function<bool(QPrinter& printer, const PrintInfo& info, QWidget* parent)>;
    // Runs the open preview in place of its own loop (for tests); the preview closes when it returns.
    using PreviewRunner = std::function<void(PrintPreviewPane& pane)>;

    // frame: the main window, which hosts the preview and owns the dialogs; shell: where failures and
    // the PDF fallback are told.
    QtPrintFramework(QtPreviewFrame* frame, Shell& shell);
    ~QtPrintFramework() override;

    // Every job, direct or from the dialog, goes to this PDF file instead of a printer (empty: printers).
    void SetPdfOutput(const QString& path) { m_pdfOutput = path; }
    // Every printer the framework makes gets this paper (empty: the printer's default).
    void SetPageSize(std::optional<QPageSize> size) { m_pageSize = std::move(size); }
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }

  private:
    bool RunPrintDialog(PrintInfo& info) override;
    bool OpenDefaultPrinter() override;
    bool HasPrinter() const override { return m_printer != nullptr; }
    void ReleasePrinter() override;
    std::string PrinterTarget() const override;
    bool PrintsToStandIn() const override { return m_standIn; }
    PageDevice* StartJob() override;
    bool EndJob(bool drawn) override;
    void OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) override;
    void ViewRefused() override;

    std::unique_ptr<QPrinter> WithPaper(std::unique_ptr<QPrinter> printer) const;

    QtPreviewFrame* m_frame;
    QWidget* m_parent;
    QString m_pdfOutput;
    std::optional<QPageSize> m_pageSize;
    DialogRunner m_runDialog;
    PreviewRunner m_runPreview;
    // The printer of the command being prepared or run, and the job on it.
    std::unique_ptr<QPrinter> m_printer;
    bool m_standIn = false; // the printer is the PDF file nobody chose
    QPainter m_painter;
    std::unique_ptr<QtPageDevice> m_job;
};

} // namespace quorby
