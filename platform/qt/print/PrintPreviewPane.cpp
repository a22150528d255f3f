/*
 * Lays a row of buttons above Qt's preview widget and turns clicks and keys into changes of that
 * widget. Zoom and page mode go straight to the widget, which asks for its pages through
 * paintRequested, and PaintPages has the view draw them. Print and Close both end in the callback
 * the pane was given; afterwards m_printRequested tells them apart. The zoom and Escape shortcuts
 * click the matching button, so a key and its button follow one path.
 */
#include "platform/qt/print/PrintPreviewPane.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string_view>

#include "platform/framework/PrintFlow.h"
#include "platform/framework/PrintMessages.h"
#include "platform/qt/draw/Latin1.h"
#include "platform/qt/print/PrintJob.h"

namespace quorby {

PrintPreviewPane::PrintPreviewPane(View& view, const PrintInfo& info, QPrinter& printer, int pages,
                                   std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_view(view), m_info(info), m_closePreview(std::move(close)) {
    setAutoFillBackground(true); // the pane covers the view's pixels
    m_preview = new QPrintPreviewWidget(&printer, this);
    m_preview->setFocusPolicy(Qt::StrongFocus);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { PaintPages(target); });
    // The range includes both ends, hence the + 1: pages 1 to 4 make 4 - 1 + 1 = 4. This has to
    // come before the layout below, since it creates m_bar and m_close.
    BuildButtons(m_info.m_nMaxPage - m_info.m_nMinPage + 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_preview, 1);
    setTabOrder(m_close, m_preview);
    setFocusProxy(m_preview); // the page has the keyboard first: the arrows scroll it

    // A count other than 2 becomes 1, so a caller's 0 shows one page.
    ShowPages(pages == 2 ? 2 : 1);
    m_preview->fitInView();
}

QPushButton* PrintPreviewPane::AddButton(std::string_view text) {
    auto* button = new QPushButton(FromLatin1(text), m_bar);
    button->setAutoDefault(false);
    // A mouse click on a button leaves the focus where it was, so the arrow keys go on scrolling
    // the page after a zoom.
    button->setFocusPolicy(Qt::TabFocus);
    m_bar->layout()->addWidget(button);
    return button;
}

// Each button's text carries its underlined letter, which with Alt presses it, as a dialog's buttons do.
void PrintPreviewPane::BuildButtons(int jobPages) {
    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(8, 4, 8, 4);
    m_print = AddButton(PREVIEW_PRINT);
    m_zoomIn = AddButton(PREVIEW_ZOOM_IN);
    m_zoomOut = AddButton(PREVIEW_ZOOM_OUT);
    m_onePage = AddButton(PREVIEW_ONE_PAGE);
    m_twoPages = AddButton(PREVIEW_TWO_PAGES);
    m_close = AddButton(PREVIEW_CLOSE);
    // AddButton appends to the row, so the stretch goes in after the last button; it takes the
    // spare width and keeps the buttons together at the left.
    row->addStretch(1);
    // A job of one page has nothing to show in a second slot.
    m_twoPages->setEnabled(jobPages > 1);

    const auto addKey = [this](const QKeySequence& key, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        // The shortcut works while the focus is on the pane or a widget inside it, which requires
        // the action to be added to the pane as well.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(QKeySequence::ZoomIn, [this] { m_zoomIn->click(); });
    addKey(QKeySequence::ZoomOut, [this] { m_zoomOut->click(); });
    addKey(QKeySequence(Qt::Key_Escape), [this] { m_close->click(); });
    // The page keys scroll the page wherever the keyboard is in the pane.
    const std::pair<Qt::Key, QAbstractSlider::SliderAction> pageKeys[] = {
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
    for (const auto& pageKey : pageKeys) {
        const QAbstractSlider::SliderAction move = pageKey.second;
        addKey(QKeySequence(pageKey.first), [this, move] {
            // The preview widget offers no access to its scroll area, so it is looked up among the
            // children at each key press; if none is found, the key does nothing.
            if (auto* page = m_preview->findChild<QAbstractScrollArea*>()) {
                page->verticalScrollBar()->triggerAction(move);
            }
        });
    }

    connect(m_print, &QPushButton::clicked, this, [this] {
        // Set before the callback, which ends the preview: the opener reads the flag once its loop
        // has returned.
        m_printRequested = true;
        m_closePreview();
    });
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { m_preview->zoomIn(); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { m_preview->zoomOut(); });
    connect(m_onePage, &QPushButton::clicked, this, [this] { ShowPages(1); });
    connect(m_twoPages, &QPushButton::clicked, this, [this] { ShowPages(2); });
    connect(m_close, &QPushButton::clicked, this, [this] { m_closePreview(); });
}

void PrintPreviewPane::ShowPages(int pages) {
    m_pages = pages;
    m_preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView
                                      : QPrintPreviewWidget::SinglePageView);
}

// Every refresh draws the job anew from the prepared information, as the printer would.
void PrintPreviewPane::PaintPages(QPrinter* printer) {
    QPainter painter(printer);
    // The device is given the painter and is declared after it, so it is destroyed first; the
    // painter's destructor then ends the drawing on the printer.
    QtPageDevice device(*printer, painter, true);
    DrawPreviewPages(m_view, m_info, device, PagesToDraw(m_info));
}

} // namespace quorby
