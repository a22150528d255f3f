// The framework's side of printing in the browser. The printer is the browser's print dialog, which
// also saves PDF: the page is drawn as an SVG document at printer resolution (A4 at 1200 dpi) that the
// page shows only to print media. The page is kept current whenever printing is allowed, so the
// browser's own print command prints it too. The preview takes the view's place on the page and draws
// the same page through the same surface, shrunk onto a canvas.
#pragma once

#include <memory>
#include <optional>

#include "platform/framework/FramePreview.h"
#include "platform/framework/PrintFlow.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/PageCanvas.h"
#include "platform/web/SvgCanvas.h"

namespace quorby {

// The printed page: A4 at 1200 dots per inch, all of it the drawing rectangle (the page sets no margin
// of its own; the game's page keeps its own).
inline constexpr int PRINT_PAGE_WIDTH = 9921;
inline constexpr int PRINT_PAGE_HEIGHT = 14031;

// The preview's buttons, as the page sends them; the page zooms by itself.
enum class PreviewButton { Print = 1, OnePage = 2, TwoPages = 3, Close = 4, ZoomIn = 5, ZoomOut = 6 };

class WebPrintFramework final : public PrintFlow, private PreviewHost {
  public:
    explicit WebPrintFramework(Shell& shell);
    ~WebPrintFramework() override;

    // Redraws the printed page from the view when printing is allowed, else empties it.
    void KeepPageCurrent(View& view);
    bool IsPreviewOpen() const { return m_framePreview.IsOpen(); }
    // The preview's events from the page.
    void PreviewResize(int width, int height);
    void PreviewCommand(PreviewButton button);

  private:
    class SvgPageDevice;
    struct Preview;

    bool RunPrintDialog(PrintInfo& info) override;
    bool OpenDefaultPrinter() override { return true; }
    bool HasPrinter() const override { return true; }
    void ReleasePrinter() override {}
    std::string PrinterTarget() const override;
    bool PrintsToStandIn() const override { return false; }
    PageDevice* StartJob() override;
    bool EndJob(bool drawn) override;
    void OpenPreview(View& view, const PrintInfo& info, int pages, PreviewClosed closed) override;

    // PreviewHost
    bool IsMenuBarShown() const override { return m_menuBarShown; }
    void ShowMenuBar(bool shown) override;
    void ShowPreviewPane(bool shown) override;

    void DrawPreview();
    void ClosePreview(bool print);

    std::unique_ptr<SvgPageDevice> m_device;
    std::string m_shownPage;
    FramePreview m_framePreview{*this};
    std::unique_ptr<Preview> m_preview;
    bool m_menuBarShown = true;
};

} // namespace quorby
