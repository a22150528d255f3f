// The print and preview commands as every back end runs them: a busy guard against a command that
// arrives while one runs, the view's preparation (which may refuse), the printer from the dialog or
// the default one, the job through the page loop, and the preview, whose Print button runs the print
// command once it has closed. A back end supplies its printers, its dialog, its page device and the
// preview in its main window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "platform/framework/PageLoop.h"
#include "platform/framework/Printing.h"

namespace quorby {

// What the user left the preview with.
struct PreviewOutcome {
    int pages = 1;      // the page slots it showed at the end
    bool print = false; // it closed through its Print button
};

// The page slots a preview starts with, from the stored count: two when two are stored, else one.
int PreviewSlotsFor(int stored);
// The count to keep after a preview: only a count the user changed replaces the stored one, so an
// absent setting stays absent.
int KeptPreviewPages(int stored, int shown);

// Draws the prepared job's pages of the span for the preview: the same loop as the job's.
void DrawPreviewPages(View& view, const PrintInfo& prepared, PageDevice& device, const PageSpan& span);

class PrintFlow : public PreviewPrintFramework {
  public:
    // shell: where a failed job and a page that went to a stand-in file are told.
    explicit PrintFlow(Shell& shell) : m_shell(shell) {}

    bool DoPreparePrinting(View& view, PrintInfo& info) final;
    void OnFilePrint(View& view, bool direct) final;
    void OnFilePrintPreview(View& view) final;

    // A command or a preview is running.
    bool IsBusy() const { return m_bBusy; }

  protected:
    using PreviewClosed = std::function<void(const PreviewOutcome&)>;

    // The print command's dialog: picks the printer and writes the chosen pages into info. False when
    // cancelled or when no printer can be had (the dialog tells so itself).
    virtual bool RunPrintDialog(PrintInfo& info) = 0;
    // The default printer, or where none is installed the back end's stand-in (a PDF file). False when
    // there is none.
    virtual bool OpenDefaultPrinter() = 0;
    virtual bool HasPrinter() const = 0;
    virtual void ReleasePrinter() = 0;
    // The printer's name or the output file's path, in UTF-8: the shell's Warn shows it as typed.
    virtual std::string PrinterTarget() const = 0;
    // The job goes to the stand-in file, which nobody chose.
    virtual bool PrintsToStandIn() const = 0;
    // Starts a job on the printer: its page device, or null when it cannot start.
    virtual PageDevice* StartJob() = 0;
    // Ends the started job, or aborts it when not all went out; false when the printer reported a failure.
    virtual bool EndJob(bool drawn) = 0;
    // Shows the preview of the prepared job in `pages` page slots and calls `closed` once, when the
    // user closes it: before returning when the preview runs a loop of its own, or later.
    virtual void OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) = 0;
    // The view refused the job (there is nothing to print now, or its dialog was cancelled): nothing
    // prints and nothing is told, so a back end may note it for diagnostics.
    virtual void ViewRefused() {}

  private:
    bool BeginCommand();
    void RunJob(View& view, PrintInfo& info);
    void PreviewEnded(View& view, const PreviewOutcome& outcome);
    void EndCommand();

    Shell& m_shell;
    bool m_bBusy = false;
    bool m_bPreviewOpen = false;
    bool m_bPrinterAsked = false; // the view's preparation asked for the printer
};

} // namespace quorby
