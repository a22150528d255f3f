// The drawing surface on Qt: a QPainter on any paint device (an image, the view's backing image, a
// printer page), with the window system's rules for rectangles, lines and text. Units are logical
// pixels of the device; text is measured on the device itself, so a printer page measures its own text.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Surface.h"
#include "platform/qt/draw/FontMapper.h"
#include "platform/qt/draw/ShapedTextCache.h"
#include "platform/qt/draw/TextCaches.h"

namespace quorby {

class QtSurface final : public Surface {
  public:
    // Draws with a painter the caller owns; its state is restored when the surface goes. `origin` is
    // where the surface's (0, 0) lies in the painter's coordinates. `caches` are the device's kept
    // text (not owned); without them the surface keeps fonts and shapes for its own life and no pixels.
    explicit QtSurface(QPainter& painter, Point origin = {}, TextCaches* caches = nullptr);
    // Opens a painter of its own on the device for as long as the surface lives.
    explicit QtSurface(QPaintDevice& device, Point origin = {});
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    void SelectPen(const Pen* pen) override;
    void SelectBrush(const Brush* brush) override;
    void SelectFont(const Font* font) override;
    void SetBkMode(BkMode mode) override;
    void SetTextColor(Color color) override;

    void Rectangle(const Rect& rc) override;
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override;
    void TextOut(int x, int y, std::string_view text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    Size GetTextExtent(std::string_view text) override;

    // What DrawText may change of `rc` for a single line: the line's box where it draws it (its
    // advance by the font's ascent and descent) with a margin for bearings and smoothing, and the
    // background cell when opaque. None where the painter does not draw glyph runs (the glyphs are then
    // Qt's to place), or for a slanted face, whose glyphs lean out of the box.
    std::optional<Rect> SingleLineBox(std::string_view text, const Rect& rc, unsigned flags);

    // For a page shown shrunk (the print preview): every line also covers at least one pixel of the
    // screen, while its device pixels stay as they are.
    void KeepLinesVisibleAtAnyScale() { m_linesVisibleAtAnyScale = true; }

  private:
    void Begin(Point origin);
    void UseFont(const FontSpec& request);
    void EnsureFont();
    int LineWidth(std::string_view text);
    // A line's kept pixels and the device pixels they cover.
    struct KeptLine {
        QImage image;
        QRect target;
    };

    // One line of text with its cell's top-left at (x, y), the background filled when opaque; all of it
    // clipped to `clip` (logical pixels) when given.
    void DrawLine(int x, int y, const QString& shown, const ShapedLine& shaped, const QRect* clip);
    // The same with the line's kept pixels already looked up.
    void DrawLine(int x, int y, const QString& shown, const ShapedLine& shaped,
                  const std::optional<KeptLine>& kept, const QRect* clip);
    // The width of a line of shown text and, where the painter draws glyph runs, its glyphs.
    ShapedLine Shape(const QString& shown);
    // The kept pixels of a line, where they give what Qt would draw: on images, on whole device pixels.
    std::optional<KeptLine> FindKeptLine(const QPointF& baseline, const QString& shown,
                                         const ShapedLine& shaped);
    // A clip rectangle in device pixels, where it covers whole device pixels exactly.
    std::optional<QRect> DeviceClip(const QRect& clip) const;
    void DrawKeptLine(const KeptLine& kept, const QRect* deviceClip);
    void DrawSingleLine(std::string_view text, const Rect& rc, unsigned flags, const QRect& clip);
    void FillPixels(int left, int top, int width, int height, Color color);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    FontMapper m_ownFonts;       // used when the device keeps no text
    ShapedTextCache m_ownShapes; // likewise
    FontMapper* m_fonts = nullptr;
    ShapedTextCache* m_shapes = nullptr;
    LineImageCache* m_lines = nullptr;

    Color m_penColor = 0;
    int m_penWidth = 1;
    Color m_brushColor = 0;
    Color m_textColor = 0;
    BkMode m_bkMode = BkMode::Opaque;
    ResolvedFont m_font;
    bool m_fontChosen = false;
    ShapingDevice m_device;
    // Glyph runs are drawn where the painter renders them as drawText would (images); other engines
    // (printers, the print preview's recording) get the text itself, which they need for their output.
    bool m_drawsGlyphRuns = false;
    Point m_current;
    bool m_linesVisibleAtAnyScale = false;
};

// The system font a fresh surface starts with.
FontSpec SystemFontSpec();

} // namespace quorby
