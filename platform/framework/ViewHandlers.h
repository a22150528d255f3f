// The view's handlers while they run, nested (a modal box's loop inside one dispatches others). While
// one runs, the view's client surfaces record into the drawing journal; what they recorded is drawn and
// shown when the outermost ends, so that a handler's surfaces (a tick's erase and next showing) reach
// the screen together, and before a cue that sounds, which holds the thread while the board must be on
// screen. The back end supplies how it draws the journal and shows the result.
#pragma once

#include <functional>
#include <utility>

#include "platform/Services.h"

namespace quorby {

class ViewHandlers {
  public:
    explicit ViewHandlers(std::function<void()> showRecorded) : m_showRecorded(std::move(showRecorded)) {}
    ViewHandlers(const ViewHandlers&) = delete;
    ViewHandlers& operator=(const ViewHandlers&) = delete;

    // Counts one handler for its life; the outermost shows what was recorded at its end.
    class Scope {
      public:
        explicit Scope(ViewHandlers& handlers) : m_handlers(handlers) { ++m_handlers.m_running; }
        ~Scope() {
            if (--m_handlers.m_running == 0) {
                m_handlers.m_showRecorded();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ViewHandlers& m_handlers;
    };

    // Whether a handler runs: then the view's client surfaces record.
    bool Running() const { return m_running > 0; }

    // The cues go to `sound` (not owned).
    void SetSoundPlayer(SoundPlayer* sound) { m_sound = sound; }
    // Plays a cue; one that may sound, once what was drawn before it is shown.
    void PlayCue(int id);

  private:
    std::function<void()> m_showRecorded;
    SoundPlayer* m_sound = nullptr;
    int m_running = 0;
};

} // namespace quorby
