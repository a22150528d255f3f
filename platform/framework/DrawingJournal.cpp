/*
 * Turns a handler's drawing calls into a list and later plays that list back. A Recorder appends
 * each operation to m_ops with a copy of its state. Draw takes the whole list, asks OpsToDraw
 * which entries matter, brings m_shown up to date and hands the rest to a Replay. Recorder and
 * Replay refer to fonts by their index in m_fonts, so an entry must keep its place while
 * operations that name it wait. Both hold a reference to the journal, which must outlive them.
 */
#include "platform/framework/DrawingJournal.h"

namespace quorby {

// Notes each operation with the state it runs in; a LineTo also with the point it starts at.
class DrawingJournal::Recorder final : public Surface {
  public:
    explicit Recorder(DrawingJournal& journal) : m_journal(journal) {}

    void SelectPen(const Pen* pen) override {
        // A null pen leaves the state as it was. Colour and width are copied out, so the caller's
        // pen may be gone before the list is drawn.
        if (pen != nullptr) {
            m_state.penColor = pen->GetColor();
            m_state.penWidth = pen->GetWidth();
        }
    }
    void SelectBrush(const Brush* brush) override {
        if (brush != nullptr) {
            m_state.brushColor = brush->GetColor();
        }
    }
    void SelectFont(const Font* font) override {
        if (font != nullptr) {
            m_state.font = m_journal.FontNumber(font->GetSpec());
        }
    }
    void SetBkMode(BkMode mode) override { m_state.bkMode = mode; }
    void SetTextColor(Color color) override { m_state.textColor = color; }

    void Rectangle(const Rect& rc) override { Add({DrawingKind::Rectangle, rc, {}, {}, {}, 0, m_state}); }
    void DrawText(std::string_view text, const Rect& rc, unsigned flags) override {
        Add({DrawingKind::DrawText, rc, {}, {}, std::string(text), flags, m_state});
    }
    void TextOut(int x, int y, std::string_view text) override {
        Add({DrawingKind::TextOut, {}, {}, {x, y}, std::string(text), 0, m_state});
    }
    void MoveTo(int x, int y) override { m_current = {x, y}; }
    void LineTo(int x, int y) override {
        // MoveTo records nothing, so each line carries its own start: MoveTo(0, 0), LineTo(5, 0),
        // LineTo(5, 5) gives two operations, (0, 0) to (5, 0) and (5, 0) to (5, 5).
        Add({DrawingKind::LineTo, {}, m_current, {x, y}, {}, 0, m_state});
        m_current = {x, y};
    }
    Size GetTextExtent(std::string_view text) override {
        // Measuring opens a real surface for this call and adds nothing to the list. A fresh
        // surface already has the system font, whose number -1 must not be used as an index.
        const std::unique_ptr<Surface> real = m_journal.m_source();
        if (m_state.font != kSystemFont) {
            real->SelectFont(m_journal.m_fonts[static_cast<std::size_t>(m_state.font)].get());
        }
        return real->GetTextExtent(text);
    }

  private:
    void Add(DrawingOp op) { m_journal.m_ops.push_back(std::move(op)); }

    DrawingJournal& m_journal;
    DrawingState m_state;
    Point m_current;
};

// Draws operations on a real surface opened at the first one, selecting only what changes. Only the
// system font cannot be selected again once another was: a fresh surface brings it back.
class DrawingJournal::Replay {
  public:
    explicit Replay(DrawingJournal& journal) : m_journal(journal) {}

    void Draw(const DrawingOp& op) {
        const DrawingState& want = op.state;
        const bool text = op.kind == DrawingKind::DrawText || op.kind == DrawingKind::TextOut;
        // A text in the system font after one in font 2 needs a new surface; a line or Rectangle
        // does not, as it uses no font. The old surface is released before the next is opened, and
        // m_state goes back to the defaults to match it, or needed selections would be skipped.
        if (!m_surface || (text && want.font == kSystemFont && m_state.font != kSystemFont)) {
            m_surface.reset();
            m_surface = m_journal.m_source();
            m_state = DrawingState{};
        }
        Surface& s = *m_surface;
        if (text) {
            if (want.font != m_state.font) {
                // The number cannot be -1 here: a system font that differed from the selected one
                // led to a fresh surface above, which made the two equal.
                s.SelectFont(m_journal.m_fonts[static_cast<std::size_t>(want.font)].get());
            }
            if (want.textColor != m_state.textColor) {
                s.SetTextColor(want.textColor);
            }
            if (want.bkMode != m_state.bkMode) {
                s.SetBkMode(want.bkMode);
            }
            m_state.font = want.font;
            m_state.textColor = want.textColor;
            m_state.bkMode = want.bkMode;
        } else {
            if (want.penColor != m_state.penColor || want.penWidth != m_state.penWidth) {
                auto& pen = m_journal.m_pens[{want.penColor, want.penWidth}];
                if (!pen) {
                    pen = std::make_unique<Pen>(want.penColor, want.penWidth);
                }
                s.SelectPen(pen.get());
                m_state.penColor = want.penColor;
                m_state.penWidth = want.penWidth;
            }
            // A line leaves the brush unselected and m_state.brushColor unchanged, so the next
            // Rectangle still sees the difference and selects its brush.
            if (op.kind == DrawingKind::Rectangle && want.brushColor != m_state.brushColor) {
                auto& brush = m_journal.m_brushes[want.brushColor];
                if (!brush) {
                    brush = std::make_unique<Brush>(want.brushColor);
                }
                s.SelectBrush(brush.get());
                m_state.brushColor = want.brushColor;
            }
        }
        switch (op.kind) {
        case DrawingKind::Rectangle:
            s.Rectangle(op.rect);
            break;
        case DrawingKind::DrawText:
            s.DrawText(op.text, op.rect, op.flags);
            break;
        case DrawingKind::TextOut:
            s.TextOut(op.to.x, op.to.y, op.text);
            break;
        case DrawingKind::LineTo:
            s.MoveTo(op.from.x, op.from.y);
            s.LineTo(op.to.x, op.to.y);
            break;
        }
    }

  private:
    DrawingJournal& m_journal;
    std::unique_ptr<Surface> m_surface;
    DrawingState m_state;
};

DrawingJournal::DrawingJournal(SurfaceSource source) : m_source(std::move(source)) {}

std::unique_ptr<Surface> DrawingJournal::OpenSurface() {
    return std::make_unique<Recorder>(*this);
}

std::unique_ptr<Surface> DrawingJournal::OpenClientSurface(bool record) {
    if (record) {
        return OpenSurface();
    }
    Draw(false);
    // Draw returns early on an empty list without touching m_shown, so the memory is cleared here
    // as well.
    ForgetScreen();
    return m_source();
}

// Searches the fonts in order and appends when none matches. Recorded operations hold these
// indices, so removing or reordering fonts would make them name another font.
int DrawingJournal::FontNumber(const FontSpec& request) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->GetSpec() == request) {
            return static_cast<int>(i);
        }
    }
    m_fonts.push_back(std::make_unique<Font>(request));
    return static_cast<int>(m_fonts.size() - 1);
}

void DrawingJournal::Draw(bool reduce) {
    if (m_ops.empty()) {
        return;
    }
    // Taken first: a real surface's drawing may come back here (a nested handler) and finds none.
    const std::vector<DrawingOp> ops = std::move(m_ops);
    // A moved-from vector has no guaranteed content; clearing it makes sure that new recordings
    // start an empty list.
    m_ops.clear();
    std::vector<bool> draw(ops.size(), true);
    if (reduce) {
        // OpsToDraw must see the memory from before this list. If ShownAfter ran first, a box new
        // in this list could be found as already shown and never be drawn. The memory is complete
        // before the replay starts, so a nested Draw builds on it.
        draw = OpsToDraw(ops, m_shown);
        m_shown = ShownAfter(ops, m_shown);
    } else {
        m_shown = {};
    }
    Replay replay(*this);
    m_recorded += static_cast<long>(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (draw[i]) {
            replay.Draw(ops[i]);
            ++m_drawn;
        }
    }
}

} // namespace quorby
