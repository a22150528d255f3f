// The print preview: a modal window around Qt's preview widget, whose pages the view draws exactly as
// for the printer. Its toolbar prints, zooms, switches between one and two pages and closes; closing it
// (the button, Escape, Alt+F4 or the window's close) ends the preview only.
#pragma once

#include <QAction>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "platform/framework/View.h"

namespace quorby {

class PrintPreviewDialog : public QDialog {
  public:
    // info: the prepared job; pages: how many pages to show side by side (0 or 1: one, 2: two).
    PrintPreviewDialog(View& view, const PrintInfo& info, QPrinter& printer, int pages, QWidget* parent);

    // The count the user left the preview with.
    int PreviewPages() const { return m_pages; }
    // True when the preview ended with its Print button.
    bool PrintRequested() const { return m_printRequested; }

    QPrintPreviewWidget& PreviewWidget() { return *m_preview; }
    QAction& PrintAction() { return *m_print; }
    QAction& ZoomInAction() { return *m_zoomIn; }
    QAction& ZoomOutAction() { return *m_zoomOut; }
    QAction& OnePageAction() { return *m_onePage; }
    QAction& TwoPagesAction() { return *m_twoPages; }
    QAction& CloseAction() { return *m_close; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildToolBar(int jobPages);
    void ShowPages(int pages);
    void PaintPages(QPrinter* printer);

    View& m_view;
    PrintInfo m_info;
    QPrintPreviewWidget* m_preview = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_print = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_onePage = nullptr;
    QAction* m_twoPages = nullptr;
    QAction* m_close = nullptr;
    int m_pages = 1;
    bool m_printRequested = false;
};

} // namespace quorby
