// A surface that draws nothing and records every operation, as a text line and as a structured record
// holding the drawing state at the time of the operation.
//
// Line formats (one operation a line):
//   rectangle L T R B            drawtext L T R B 0x25 "text"      textout X Y "text"
//   moveto X Y                   lineto X Y
//   select pen 0x00FFE4FF 1      select brush 0x00000000           select font "Arial Bold" 37
//   settextcolor 0x00C000FF      setbkmode transparent|opaque
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface.h"
#include "platform/testing/EventLog.h"

namespace quorby {

// What a fresh surface holds: a black 1-pixel pen, a white brush, black text, opaque, the system font.
struct SurfaceState {
    Color penColor = MakeColor(0, 0, 0);
    int penWidth = 1;
    Color brushColor = MakeColor(255, 255, 255);
    std::optional<FontSpec> font; // empty: the system font
    Color textColor = MakeColor(0, 0, 0);
    BkMode bkMode = BkMode::Opaque;
    Point current;

    std::string FontFace() const { return font ? font->face : std::string(); }
    int FontHeight() const { return font ? font->height : 0; }
};

enum class SurfaceOpKind {
    Rectangle,
    DrawText,
    TextOut,
    MoveTo,
    LineTo,
    SelectPen,
    SelectBrush,
    SelectFont,
    SetTextColor,
    SetBkMode,
};

struct SurfaceOp {
    SurfaceOpKind kind = SurfaceOpKind::Rectangle;
    Rect rect;          // Rectangle, DrawText
    Point point;        // TextOut, MoveTo, LineTo
    unsigned flags = 0; // DrawText
    std::string text;   // DrawText, TextOut
    SurfaceState state; // the state the operation ran in (after the change, for selections)
    std::string line;   // the operation's text line
};

class RecordingSurface : public Surface {
  public:
    // With a log, every operation line is also added to it as "draw <line>".
    explicit RecordingSurface(EventLog* log = nullptr);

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

    // Text extents: a fixed line height (0: the selected font's height, 16 without a font) and a fixed
    // width per character (0: half the line height).
    void SetLineHeight(int height) { m_lineHeight = height; }
    void SetCharWidth(int width) { m_charWidth = width; }

    const std::vector<std::string>& Lines() const { return m_lines; }
    const std::vector<SurfaceOp>& Ops() const { return m_ops; }
    std::vector<SurfaceOp> OpsOfKind(SurfaceOpKind kind) const;
    const SurfaceState& State() const { return m_state; }
    // The texts of every DrawText and TextOut, in order.
    std::vector<std::string> Texts() const;

  private:
    void Record(SurfaceOp op);

    EventLog* m_log;
    SurfaceState m_state;
    int m_lineHeight = 0;
    int m_charWidth = 0;
    std::vector<std::string> m_lines;
    std::vector<SurfaceOp> m_ops;
};

// The text line of an operation, as RecordingSurface writes it.
std::string FormatSurfaceOp(const SurfaceOp& op);

} // namespace quorby
