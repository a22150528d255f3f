// The drawing surface on a GDI device context: the rules of the Surface are GDI's own, so each call is
// the GDI call of the same name, text going out through ExtTextOut at its measured advances. Text is
// measured, and broken into lines, on the attribute device context: the output one itself, or for the
// print preview the printer's, so that the screen shows the lines the paper gets. The surface owns the
// pen, brush and font it has selected and restores the device contexts when it goes. It also notes the
// bounds of what it drew, for a partial flush.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface.h"

namespace quorby {

class GdiObjectCache;

// cache: where the pens, brushes and fonts come from and stay; without one the surface makes its own and
// deletes them when it goes.
class GdiSurface final : public Surface {
  public:
    // Starts the device context in the window system's default drawing state; with a scale above 1 every
    // coordinate, font and pen is magnified by it (a logical pixel covers `scale` device pixels).
    // attrib: where text is measured (null: dc itself).
    explicit GdiSurface(HDC dc, double scale = 1.0, GdiObjectCache* cache = nullptr, HDC attrib = nullptr);
    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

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

    // The lines DrawText draws for the text in rc by the flags, each with its cell's top-left corner,
    // before clipping.
    struct PlacedLine {
        std::string text;
        Point at;
        friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
    };
    std::vector<PlacedLine> LayOutText(std::string_view text, const Rect& rc, unsigned flags);

    // The smallest rectangle that holds every pixel drawn so far; empty when nothing was drawn.
    Rect DrawnBounds() const { return m_drawn; }
    // Rectangles that together hold every pixel drawn so far (a few, or their bounds when there were many).
    std::vector<Rect> DrawnRects() const;
    HDC Dc() const { return m_dc; }

  private:
    void NoteDrawn(const Rect& rc);
    // One line of text, measured once: its characters, each one's advance and the line's extent.
    struct MeasuredLine {
        std::wstring wide;
        std::vector<INT> advances;
        Size extent;
    };
    MeasuredLine Measure(std::string_view text);
    // The line with its cell's top-left at (x, y), clipped to `clip` when given.
    void DrawLine(int x, int y, const MeasuredLine& line, const RECT* clip);
    // A line of the text laid out in a rectangle: where its cell's top-left lies, and its measure.
    struct LaidLine {
        std::string_view text;
        Point at;
        MeasuredLine line;
    };
    // Places one line in rc by the horizontal flags (and DT_VCENTER when asked).
    LaidLine Place(std::string_view text, const Rect& rc, unsigned flags);
    std::vector<LaidLine> LayOut(std::string_view text, const Rect& rc, unsigned flags);
    // Replaces the owned object of one kind with a fresh one, deleting the one it replaces; a cached one
    // is selected and never deleted.
    void Replace(HGDIOBJ& owned, HGDIOBJ fresh);
    void SelectCached(HGDIOBJ cached);

    HDC m_dc;
    HDC m_attrib;
    int m_savedState;
    int m_savedAttrib = 0;
    HGDIOBJ m_pen = nullptr;
    HGDIOBJ m_brush = nullptr;
    HGDIOBJ m_font = nullptr;
    int m_penWidth = 1;
    Rect m_drawn;
    std::vector<Rect> m_rects; // empty once there were too many
    bool m_manyRects = false;
    GdiObjectCache* m_cache;
};

// A font request as GDI takes it.
LOGFONTW LogFontOf(const FontSpec& request);

} // namespace quorby
