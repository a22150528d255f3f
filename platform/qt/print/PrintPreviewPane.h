// The print preview on Qt: a pane that takes the view's place in the main window, with its buttons
// along the top (Print, Zoom In, Zoom Out, One Page, Two Pages, Close) and Qt's preview widget below,
// whose pages the view draws exactly as for the printer. Tab moves among the buttons and the page, Alt
// with a button's underlined letter presses it; Escape, the Close button and Alt+F4 close it.
#pragma once

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "platform/framework/View.h"

namespace quorby {

class PrintPreviewPane : public QWidget {
  public:
    // info: the prepared job; pages: how many pages to show side by side (1 or 2); close: what the
    // Close and Print buttons and Escape call to end the preview.
    PrintPreviewPane(View& view, const PrintInfo& info, QPrinter& printer, int pages,
                     std::function<void()> close, QWidget* parent);

    // The count the user left the preview with.
    int PreviewPages() const { return m_pages; }
    // True when the preview ended with its Print button.
    bool PrintRequested() const { return m_printRequested; }

    QPrintPreviewWidget& PreviewWidget() { return *m_preview; }
    QPushButton& PrintButton() { return *m_print; }
    QPushButton& ZoomInButton() { return *m_zoomIn; }
    QPushButton& ZoomOutButton() { return *m_zoomOut; }
    QPushButton& OnePageButton() { return *m_onePage; }
    QPushButton& TwoPagesButton() { return *m_twoPages; }
    QPushButton& CloseButton() { return *m_close; }

  private:
    QPushButton* AddButton(std::string_view text);
    void BuildButtons(int jobPages);
    void ShowPages(int pages);
    void PaintPages(QPrinter* printer);

    View& m_view;
    PrintInfo m_info;
    std::function<void()> m_closePreview;
    QWidget* m_bar = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_onePage = nullptr;
    QPushButton* m_twoPages = nullptr;
    QPushButton* m_close = nullptr;
    int m_pages = 1;
    bool m_printRequested = false;
};

} // namespace quorby
