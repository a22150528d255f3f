// The framework's side of printing on Qt: the print command with its dialog, the direct print and the
// print preview. Each asks the view to prepare the job (the view may refuse), picks the printer, and has
// the view draw the page on a surface over it. Where no printer is installed the page goes to a PDF file.
#pragma once

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Services.h"
#include "platform/framework/View.h"

namespace quorby {

class PrintPreviewDialog;

class QtPrintFramework final : public PreviewPrintFramework {
  public:
    // The print dialog: true to print with the printer as the user set it up.
    using DialogRunner = std::function<bool(QPrinter& printer, const PrintInfo& info, QWidget* parent)>;
    // Runs the preview window; returns when it has closed.
    using PreviewRunner = std::function<void(PrintPreviewDialog& dialog)>;

    // parent: the main window, owner of the dialogs; shell: where failures and the PDF fallback are told.
    QtPrintFramework(QWidget* parent, Shell& shell);
    ~QtPrintFramework() override;

    bool DoPreparePrinting(View& view, PrintInfo& info) override;
    void OnFilePrint(View& view, bool direct) override;
    void OnFilePrintPreview(View& view) override;

    // Closes the open print preview, as a close request of the main window does while it shows; false
    // when none is open.
    bool ClosePreview();

    // Every job, direct or from the dialog, goes to this PDF file instead of a printer (empty: printers).
    void SetPdfOutput(const QString& path) { m_pdfOutput = path; }
    // Every printer the framework makes gets this paper (empty: the printer's default).
    void SetPageSize(std::optional<QPageSize> size) { m_pageSize = std::move(size); }
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }

  private:
    std::unique_ptr<QPrinter> PrinterWithoutDialog();
    std::unique_ptr<QPrinter> WithPaper(std::unique_ptr<QPrinter> printer) const;
    void RunJob(View& view, PrintInfo& info);
    void Tell(const QString& text);

    QWidget* m_parent;
    Shell& m_shell;
    QString m_pdfOutput;
    std::optional<QPageSize> m_pageSize;
    DialogRunner m_runDialog;
    PreviewRunner m_runPreview;
    // The printer of the job being prepared or run.
    std::unique_ptr<QPrinter> m_printer;
    bool m_bBusy = false;
    PrintPreviewDialog* m_openPreview = nullptr;
};

} // namespace quorby
