// A surface that hands every drawing call to another one: the base of the handles that add something
// at release (a flush, a log line) around a real surface.
#pragma once

#include "platform/Surface.h"

namespace quorby {

class ForwardingSurface : public Surface {
  public:
    void SelectPen(const Pen* pen) override { Target().SelectPen(pen); }
    void SelectBrush(const Brush* brush) override { Target().SelectBrush(brush); }
    void SelectFont(const Font* font) override { Target().SelectFont(font); }
    void SetBkMode(BkMode mode) override { Target().SetBkMode(mode); }
    void SetTextColor(Color color) override { Target().SetTextColor(color); }
    void Rectangle(const Rect& rc) override { Target().Rectangle(rc); }
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override {
        Target().DrawText(text, rc, flags);
    }
    void TextOut(int x, int y, std::string_view text) override { Target().TextOut(x, y, text); }
    void MoveTo(int x, int y) override { Target().MoveTo(x, y); }
    void LineTo(int x, int y) override { Target().LineTo(x, y); }
    Size GetTextExtent(std::string_view text) override { return Target().GetTextExtent(text); }

  protected:
    // The surface that does the drawing.
    virtual Surface& Target() = 0;
};

} // namespace quorby
