// The client surfaces of a handler, kept as a list of operations instead of drawn at once, then drawn
// together on one real surface less what would not change the screen (DrawingReduction): a tick's
// erase that the next showing paints over, and the scoreboard's boxes that show what they showed. The
// back end decides when: when the handler ends, before a cue blocks, before anything else needs the
// pixels. It also says when the screen's pixels were made anew (a repaint, a new size, new memory), so
// that nothing is left out on the strength of what the screen showed before.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/DrawingObjects.h"
#include "platform/Surface.h"
#include "platform/framework/DrawingOp.h"
#include "platform/framework/DrawingReduction.h"

namespace quorby {

class DrawingJournal {
  public:
    // Opens a real client surface of the screen, in the window system's default state.
    using SurfaceSource = std::function<std::unique_ptr<Surface>()>;

    explicit DrawingJournal(SurfaceSource source);
    DrawingJournal(const DrawingJournal&) = delete;
    DrawingJournal& operator=(const DrawingJournal&) = delete;

    // A surface that starts in the default state and adds what it draws to the list. It may outlive a
    // Draw: what it draws afterwards joins the next list. Text is measured on a real surface.
    std::unique_ptr<Surface> OpenSurface();

    // The view's client surface: while a handler runs (`record`) a recording one; otherwise (the
    // repaint's, or one outside any handler) a real one, drawn at once after what was recorded, which
    // leaves the journal knowing nothing of what the screen shows.
    std::unique_ptr<Surface> OpenClientSurface(bool record);

    bool HasPending() const { return !m_ops.empty(); }
    // Draws the list on real surfaces and empties it; with `reduce` it leaves out what would not change
    // the screen, else it draws all and forgets what the screen showed (a magnified screen, whose
    // fractional edges these rules do not follow).
    void Draw(bool reduce = true);
    // The screen's pixels are no longer what was drawn through the journal.
    void ForgetScreen() { m_shown = {}; }

    // What the screen is known to show, and how many operations were recorded and how many of them
    // drawn, for tests.
    const ScreenMemory& Shown() const { return m_shown; }
    long Recorded() const { return m_recorded; }
    long Drawn() const { return m_drawn; }

  private:
    class Recorder;
    class Replay;
    friend class Recorder;
    friend class Replay;

    // The number of the font made by `request`, the same for equal requests.
    int FontNumber(const FontSpec& request);

    SurfaceSource m_source;
    std::vector<DrawingOp> m_ops;
    ScreenMemory m_shown;
    long m_recorded = 0;
    long m_drawn = 0;
    // The objects a replay selects: one per value, kept for the journal's life.
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::map<std::pair<Color, int>, std::unique_ptr<Pen>> m_pens;
    std::map<Color, std::unique_ptr<Brush>> m_brushes;
};

} // namespace quorby
