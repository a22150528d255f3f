// The view's window on the page: the game canvas, whose size in device pixels is the client (drawn
// magnified past 1920 x 1200), the view's timers, and the events the page's queue delivers to the view.
// A handler's client surfaces are kept in a journal and drawn when it ends or before a cue plays, less
// what would not change the canvas.
#pragma once

#include "platform/DisplayScale.h"
#include "platform/Services.h"
#include "platform/framework/DrawingJournal.h"
#include "platform/framework/View.h"
#include "platform/framework/ViewHandlers.h"
#include "platform/web/CanvasSurface.h"
#include "platform/web/PageCanvas.h"

namespace quorby {

class WebViewWindow final : public ViewWindow, public Timer, public SoundPlayer {
  public:
    void SetView(View* view) { m_view = view; }
    // The cues go to `sound` (not owned), each after what was drawn before it is on the canvas.
    void SetSoundPlayer(SoundPlayer* sound) { m_handlers.SetSoundPlayer(sound); }
    void PlaySoundResource(int id) override;
    // The canvas's size in device pixels.
    void SetDeviceSize(int width, int height);

    // Events from the page's queue.
    void Paint();
    void KeyDown(unsigned virtualKey, bool repeat);
    // A press of the left button or a tap, in device pixels.
    void Press(int x, int y);
    void Tick(int id);

    // ViewWindow
    Rect GetClientRect() override;
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override;

    // Timer
    bool SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

  private:
    ClientScale Scale() const { return ClientScaleFor(m_width, m_height); }
    // Draws what the handler's client surfaces recorded.
    void DrawRecorded();

    View* m_view = nullptr;
    int m_width = 0;
    int m_height = 0;
    PageCanvas m_canvas{page::CanvasId::Game};
    ViewHandlers m_handlers{[this] { DrawRecorded(); }};
    bool m_inPaint = false;
    DrawingJournal m_journal{
        [this] { return std::make_unique<CanvasSurface>(m_canvas, Scale().factor, Point{}); }};
};

} // namespace quorby
