/*
 * Hands out either the window's real surface or one that swallows all drawing, so callers draw the
 * same way whether the gate is open or closed.
 */
#include "app/ClientGate.h"

namespace quorby {

namespace {

// Takes every call and draws nothing; no screen of the game measures text.
class DiscardingSurface final : public Surface {
  public:
    void SelectPen(const Pen*) override {}
    void SelectBrush(const Brush*) override {}
    void SelectFont(const Font*) override {}
    void SetBkMode(BkMode) override {}
    void SetTextColor(Color) override {}
    void Rectangle(const Rect&) override {}
    void DrawText(std::string_view, const Rect&, unsigned) override {}
    void TextOut(int, int, std::string_view) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    Size GetTextExtent(std::string_view) override { return Size{}; }
};

} // namespace

std::unique_ptr<Surface> ClientGate::OpenClientSurface() {
    // Tested only when a surface is opened; one handed out earlier keeps its kind after SetOpen.
    if (!m_open) {
        return std::make_unique<DiscardingSurface>();
    }
    return m_window.OpenClientSurface();
}

} // namespace quorby
