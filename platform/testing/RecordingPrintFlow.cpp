/*
 * Scripted answers drive each print step, and the steps log what was asked. The dialog or default
 * printer sets the held-printer flag, which release clears. A preview draws on its own device and
 * keeps its callback until it is closed, at once or later.
 */
#include "platform/testing/RecordingPrintFlow.h"

#include <utility>

namespace quorby {

bool RecordingPageDevice::StartPage(int page) {
    // An empty m_failAt equals no page number, so by default no page fails.
    const bool fails = m_failAt == page;
    m_log.Add("page start " + std::to_string(page) + (fails ? " failed" : ""));
    return !fails;
}

bool RecordingPageDevice::EndPage() {
    m_log.Add("page end");
    return true;
}

bool RecordingPrintFlow::RunPrintDialog(PrintInfo& info) {
    m_log.Add(dialogPrints ? "print dialog" : "print dialog cancelled");
    m_printer = dialogPrints;
    if (dialogPrints && dialogRange) {
        info.m_nFromPage = dialogRange->first;
        info.m_nToPage = dialogRange->last;
    }
    return dialogPrints;
}

bool RecordingPrintFlow::OpenDefaultPrinter() {
    m_log.Add(hasDefaultPrinter ? "printer default" : "printer none");
    m_printer = hasDefaultPrinter;
    return hasDefaultPrinter;
}

void RecordingPrintFlow::ReleasePrinter() {
    // Releasing with no printer held leaves no line in the log.
    if (m_printer) {
        m_log.Add("printer release");
    }
    m_printer = false;
}

PageDevice* RecordingPrintFlow::StartJob() {
    m_log.Add(jobStarts ? "job start" : "job start failed");
    return jobStarts ? &m_device : nullptr;
}

bool RecordingPrintFlow::EndJob(bool drawn) {
    m_log.Add(drawn ? "job end" : "job abort");
    return drawn && jobEnds;
}

void RecordingPrintFlow::OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) {
    m_log.Add("preview open " + std::to_string(pages));
    // Replaces the device of any earlier preview, so pointers to that one become invalid.
    m_previewDevice.emplace(m_log);
    // The span starts and ends at the minimum page, so only that page is asked for.
    DrawPreviewPages(view, info, *m_previewDevice, {info.m_nMinPage, info.m_nMinPage});
    m_closePreview = std::move(closed);
    if (!previewDeferred) {
        ClosePreview();
    }
}

void RecordingPrintFlow::ClosePreview() {
    // The member is emptied before the callback runs, so a repeated close does nothing and a
    // preview opened from the callback keeps its own callback.
    if (PreviewClosed closed = std::exchange(m_closePreview, nullptr)) {
        m_log.Add("preview close " + std::to_string(previewOutcome.pages) +
                  (previewOutcome.print ? " print" : ""));
        closed(previewOutcome);
    }
}

} // namespace quorby
