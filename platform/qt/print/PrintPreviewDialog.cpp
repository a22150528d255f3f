#include "platform/qt/print/PrintPreviewDialog.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <string_view>

#include "platform/framework/PrintFlow.h"
#include "platform/framework/PrintMessages.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/print/PrintJob.h"

namespace quorby {

namespace {

int JobPages(const PrintInfo& info) {
    return info.m_nMaxPage - info.m_nMinPage + 1;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(View& view, const PrintInfo& info, QPrinter& printer, int pages,
                                       QWidget* parent)
    : QDialog(parent), m_view(view), m_info(info) {
    setWindowTitle(FromLatin1(PREVIEW_TITLE));
    setModal(true);
    m_preview = new QPrintPreviewWidget(&printer, this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { PaintPages(target); });
    BuildToolBar(JobPages(info));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);

    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    if (screen != nullptr) {
        resize(screen->availableGeometry().size() * 4 / 5);
    }
    ShowPages(pages == 2 ? 2 : 1);
    m_preview->fitInView();
}

void PrintPreviewDialog::BuildToolBar(int jobPages) {
    m_toolBar = new QToolBar(this);
    m_print = m_toolBar->addAction(FromLatin1(PREVIEW_PRINT));
    m_zoomIn = m_toolBar->addAction(FromLatin1(PREVIEW_ZOOM_IN));
    m_zoomOut = m_toolBar->addAction(FromLatin1(PREVIEW_ZOOM_OUT));
    m_toolBar->addSeparator();
    m_onePage = m_toolBar->addAction(FromLatin1(PREVIEW_ONE_PAGE));
    m_twoPages = m_toolBar->addAction(FromLatin1(PREVIEW_TWO_PAGES));
    m_toolBar->addSeparator();
    m_close = m_toolBar->addAction(FromLatin1(PREVIEW_CLOSE));

    auto* pageModes = new QActionGroup(this);
    for (QAction* mode : {m_onePage, m_twoPages}) {
        mode->setCheckable(true);
        pageModes->addAction(mode);
    }
    // A job of one page has nothing to show in a second slot.
    m_twoPages->setEnabled(jobPages > 1);

    m_zoomIn->setShortcut(QKeySequence::ZoomIn);
    m_zoomOut->setShortcut(QKeySequence::ZoomOut);
    // Without a window manager Alt+F4 arrives as a key; it closes the preview, not the program.
    m_close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Every button shows its whole text with the underlined letter (an action's own icon text drops
    // both), and so takes Alt with that letter as its key, as a dialog's buttons do.
    for (QAction* action : m_toolBar->actions()) {
        if (!action->isSeparator()) {
            action->setIconText(action->text());
        }
    }

    connect(m_print, &QAction::triggered, this, [this] {
        m_printRequested = true;
        accept();
    });
    connect(m_zoomIn, &QAction::triggered, this, [this] { m_preview->zoomIn(); });
    connect(m_zoomOut, &QAction::triggered, this, [this] { m_preview->zoomOut(); });
    connect(m_onePage, &QAction::triggered, this, [this] { ShowPages(1); });
    connect(m_twoPages, &QAction::triggered, this, [this] { ShowPages(2); });
    connect(m_close, &QAction::triggered, this, &QDialog::reject);
}

// Without a window manager nothing activates a new window, and an inactive preview would get no keys.
void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void PrintPreviewDialog::ShowPages(int pages) {
    m_pages = pages;
    m_onePage->setChecked(pages == 1);
    m_twoPages->setChecked(pages == 2);
    if (pages == 2) {
        m_preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
    } else {
        m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    }
}

// Every refresh draws the job anew from the prepared information, as the printer would.
void PrintPreviewDialog::PaintPages(QPrinter* printer) {
    QPainter painter(printer);
    QtPageDevice device(*printer, painter, true);
    DrawPreviewPages(m_view, m_info, device, PagesToDraw(m_info));
}

} // namespace quorby
