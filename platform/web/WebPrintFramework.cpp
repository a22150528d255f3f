/*
 * Draws a view's pages onto two targets: an SVG document that the page prints, and a shrunk canvas
 * for the preview. A job runs from StartJob, whose device takes the drawing, to EndJob, which
 * hands the document over and asks the page to print. KeepPageCurrent hands a document over
 * between jobs without printing; both remember it in m_shownPage. The preview's state lives from
 * OpenPreview to ClosePreview, and its pages are drawn only once PreviewResize has brought the
 * pane's size.
 */
#include "platform/web/WebPrintFramework.h"

#include <algorithm>

#include "platform/framework/PageLoop.h"
#include "platform/framework/PrintMessages.h"
#include "platform/web/PageCalls.h"

namespace quorby {

namespace {

constexpr std::string_view kBrowserPrinter = "the browser's print dialog";
// The preview pane around its pages: grey, with a margin of this share of the page's width.
constexpr Color kPreviewBack = MakeColor(128, 128, 128);
constexpr Color kPaper = MakeColor(255, 255, 255);
constexpr Color kShadow = MakeColor(64, 64, 64);
constexpr int kMarginPermille = 40;

// Draws the page through the surface of the preview's canvas, shrunk and placed.
class PreviewPageDevice final : public PageDevice {
  public:
    PreviewPageDevice(Canvas& canvas, double scale, Point origin) : m_surface(canvas, scale, origin) {}
    Surface& PageSurface() override { return m_surface; }
    Rect DrawingRect() override { return {0, 0, PRINT_PAGE_WIDTH, PRINT_PAGE_HEIGHT}; }
    bool StartPage(int page) override {
        (void)page;
        return true;
    }
    bool EndPage() override { return true; }

  private:
    CanvasSurface m_surface;
};

} // namespace

// The job's page: the SVG document of the last page started.
class WebPrintFramework::SvgPageDevice final : public PageDevice {
  public:
    SvgPageDevice() : m_surface(m_svg, 1.0) { m_svg.Begin(PRINT_PAGE_WIDTH, PRINT_PAGE_HEIGHT); }
    Surface& PageSurface() override { return m_surface; }
    Rect DrawingRect() override { return {0, 0, PRINT_PAGE_WIDTH, PRINT_PAGE_HEIGHT}; }
    bool StartPage(int page) override {
        (void)page;
        m_svg.Begin(PRINT_PAGE_WIDTH, PRINT_PAGE_HEIGHT);
        return true;
    }
    bool EndPage() override { return true; }
    std::string Document() const { return m_svg.Finish(); }

  private:
    // Declared before m_surface, which is constructed over it and draws into it.
    SvgCanvas m_svg;
    CanvasSurface m_surface;
};

// What an open preview needs. The view is held by reference and must outlive it; the print info is
// a copy. A size of 0 by 0 means that no resize has come yet.
struct WebPrintFramework::Preview {
    View& view;
    PrintInfo info;
    int slots = 1;
    PreviewClosed closed;
    int width = 0;
    int height = 0;
    PageCanvas canvas{page::CanvasId::Preview};
};

WebPrintFramework::WebPrintFramework(Shell& shell) : PrintFlow(shell) {
    page::AddPreviewButton(PREVIEW_PRINT, static_cast<int>(PreviewButton::Print));
    page::AddPreviewButton(PREVIEW_ZOOM_IN, static_cast<int>(PreviewButton::ZoomIn));
    page::AddPreviewButton(PREVIEW_ZOOM_OUT, static_cast<int>(PreviewButton::ZoomOut));
    page::AddPreviewButton(PREVIEW_ONE_PAGE, static_cast<int>(PreviewButton::OnePage));
    page::AddPreviewButton(PREVIEW_TWO_PAGES, static_cast<int>(PreviewButton::TwoPages));
    page::AddPreviewButton(PREVIEW_CLOSE, static_cast<int>(PreviewButton::Close));
}

WebPrintFramework::~WebPrintFramework() = default;

// The browser's dialog comes when the page is printed; the job is the one page.
bool WebPrintFramework::RunPrintDialog(PrintInfo& info) {
    (void)info;
    return true;
}

std::string WebPrintFramework::PrinterTarget() const {
    return std::string(kBrowserPrinter);
}

// The framework keeps ownership: the returned pointer is good until EndJob resets the device or
// another job replaces it.
PageDevice* WebPrintFramework::StartJob() {
    m_device = std::make_unique<SvgPageDevice>();
    return m_device.get();
}

// A job that failed leaves the page's document and m_shownPage as they were. Otherwise the new
// document must be set before PrintPage, which would print the old one. The device goes in both
// cases.
bool WebPrintFramework::EndJob(bool drawn) {
    if (drawn && m_device) {
        m_shownPage = m_device->Document();
        page::SetPrintedPage(m_shownPage);
        page::PrintPage();
    }
    m_device.reset();
    return drawn;
}

// Draws into a device of its own, so m_device stays untouched. If the view refuses to prepare or
// the drawing fails, the document stays empty and clears the printed page. An unchanged document
// is not sent again, which matters because this runs after entries that may have changed nothing.
void WebPrintFramework::KeepPageCurrent(View& view) {
    if (IsBusy()) {
        return;
    }
    PrintInfo info;
    info.m_bDirect = true;
    std::string document;
    if (view.OnPreparePrinting(info)) {
        SvgPageDevice device;
        if (DrawPages(view, info, device, PagesToDraw(info))) {
            document = device.Document();
        }
    }
    if (document != m_shownPage) {
        m_shownPage = std::move(document);
        page::SetPrintedPage(m_shownPage);
    }
}

void WebPrintFramework::OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) {
    // The state is in place before the pane opens, since PreviewResize drops a size that finds
    // none. A request for 0 pages becomes one slot, for 3 two.
    m_preview.reset(new Preview{view, info, std::clamp(pages, 1, 2), std::move(closed)});
    m_framePreview.Open([] {});
    page::SetPreviewButtons(m_preview->slots == 2, m_preview->slots == 1 && info.m_nMaxPage > 1);
}

void WebPrintFramework::ShowMenuBar(bool shown) {
    m_menuBarShown = shown;
    page::ShowMenuBar(shown);
}

void WebPrintFramework::ShowPreviewPane(bool shown) {
    page::ShowPreview(shown);
}

void WebPrintFramework::PreviewResize(int width, int height) {
    if (m_preview) {
        m_preview->width = width;
        m_preview->height = height;
        DrawPreview();
    }
}

// The pages side by side, as large as the pane lets them be; an empty slot stays grey.
void WebPrintFramework::DrawPreview() {
    Preview& p = *m_preview;
    p.canvas.FillRect({0, 0, p.width, p.height}, kPreviewBack);
    // Each slot takes a page and one margin, and one more margin closes the row: 1.08 page widths
    // for one slot, 2.12 for two. In a pane of 1000 by 800 with one slot the height decides: the
    // scale is about 0.054, the page 535 by 757, its corner at 232, 21.
    const double across = p.slots * PRINT_PAGE_WIDTH * (1000.0 + kMarginPermille) / 1000.0 +
                          PRINT_PAGE_WIDTH * kMarginPermille / 1000.0;
    const double down = PRINT_PAGE_HEIGHT + 2.0 * PRINT_PAGE_WIDTH * kMarginPermille / 1000.0;
    const double scale = std::min(p.width / across, p.height / down);
    // A pane without a size gives scale 0, and there is nothing to place yet.
    if (scale <= 0) {
        return;
    }
    const int pageWidth = static_cast<int>(PRINT_PAGE_WIDTH * scale);
    const int pageHeight = static_cast<int>(PRINT_PAGE_HEIGHT * scale);
    const int gap = static_cast<int>(PRINT_PAGE_WIDTH * kMarginPermille / 1000.0 * scale);
    const int left = (p.width - p.slots * pageWidth - (p.slots - 1) * gap) / 2;
    const int top = (p.height - pageHeight) / 2;
    // The last page to draw is bounded by the job as well as the slots: a job of page 1 alone in
    // two slots gives min(1, 2) = 1, and the loop stops at slot 1.
    const int maxPage = std::min(p.info.m_nMaxPage, p.info.m_nMinPage + p.slots - 1);
    for (int slot = 0; slot < p.slots; ++slot) {
        const int page = p.info.m_nMinPage + slot;
        if (page > maxPage) {
            break;
        }
        const Point origin{left + slot * (pageWidth + gap), top};
        // The shadow goes first, three pixels right and down, so the paper covers all but its
        // right and bottom edges.
        p.canvas.FillRect({origin.x + 3, origin.y + 3, origin.x + pageWidth + 3, origin.y + pageHeight + 3},
                          kShadow);
        p.canvas.FillRect({origin.x, origin.y, origin.x + pageWidth, origin.y + pageHeight}, kPaper);
        PreviewPageDevice device(p.canvas, scale, origin);
        DrawPreviewPages(p.view, p.info, device, PageSpan{page, page});
    }
}

void WebPrintFramework::PreviewCommand(PreviewButton button) {
    if (!m_preview) {
        return;
    }
    // Print and Close destroy m_preview, so they return before the shared ending below, which
    // reads it again for the buttons and the redraw.
    switch (button) {
    case PreviewButton::Print:
        ClosePreview(true);
        return;
    case PreviewButton::Close:
        ClosePreview(false);
        return;
    case PreviewButton::OnePage:
        m_preview->slots = 1;
        break;
    case PreviewButton::TwoPages:
        if (m_preview->info.m_nMaxPage <= 1) {
            return; // a job of one page has nothing for the second slot
        }
        m_preview->slots = 2;
        break;
    case PreviewButton::ZoomIn:
    case PreviewButton::ZoomOut:
        return; // the page resizes the pane's canvas, which draws the pages anew
    }
    page::SetPreviewButtons(m_preview->slots == 2, m_preview->slots == 1 && m_preview->info.m_nMaxPage > 1);
    DrawPreview();
}

void WebPrintFramework::ClosePreview(bool print) {
    // The outcome and the callback are taken out before the reset destroys their source. The
    // callback runs last, from a local, so it finds the preview already closed and can open
    // another without destroying itself.
    const PreviewOutcome outcome{m_preview->slots, print};
    PreviewClosed closed = std::move(m_preview->closed);
    m_preview.reset();
    m_framePreview.Close();
    closed(outcome);
}

} // namespace quorby
