#include "platform/framework/ViewHandlers.h"

namespace quorby {

// A cue that sounds holds the thread, and the board must be on screen meanwhile. A silent one returns
// at once: what was drawn before it goes out with the rest of the handler's drawing, in one showing.
void ViewHandlers::PlayCue(int id) {
    if (m_sound == nullptr) {
        return;
    }
    if (!m_sound->Silent()) {
        m_showRecorded();
    }
    m_sound->PlaySoundResource(id);
}

} // namespace quorby
