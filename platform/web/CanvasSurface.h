// The drawing surface on a canvas, with the window system's rules for rectangles, lines and text. The
// game draws in logical pixels; a magnified client maps each logical edge onto a whole device pixel
// here, so nothing is ever blurred by a fractional transform.
#pragma once

#include <string>

#include "platform/Surface.h"
#include "platform/web/Canvas.h"
#include "platform/web/WebFont.h"

namespace quorby {

class CanvasSurface final : public Surface {
  public:
    // `scale`: device pixels per logical pixel (above 1 for a magnified client, below it for a page
    // shown shrunk); `origin`: where logical (0, 0) lies, in device pixels.
    CanvasSurface(Canvas& canvas, double scale, Point origin = {});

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

    // The device pixel where the logical coordinate begins.
    int DeviceX(int x) const;
    int DeviceY(int y) const;

  private:
    void UseFont(const FontSpec& request);
    int LineWidth(std::string_view text);
    // Fills logical pixels, each edge on the device pixel where its logical pixel begins.
    void Fill(int left, int top, int right, int bottom, Color color);
    // One line with its cell's top-left at (x, y) in logical pixels, clipped to `clip`.
    void DrawLine(int x, int y, std::string_view shown, int width, const Rect& clip);
    void DrawSingleLine(std::string_view text, const Rect& rc, unsigned flags, const Rect& clip);

    Canvas& m_canvas;
    double m_scale;
    Point m_origin;

    Color m_penColor = 0;
    int m_penWidth = 1;
    Color m_brushColor = 0;
    Color m_textColor = 0;
    BkMode m_bkMode = BkMode::Opaque;
    CanvasFont m_layoutFont; // at a scale of 1: the game's measurements
    CanvasFont m_deviceFont; // at the surface's scale: what is drawn
    Point m_current;
};

} // namespace quorby
