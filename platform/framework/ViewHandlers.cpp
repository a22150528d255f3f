#include "platform/framework/ViewHandlers.h"

namespace quorby {

void ViewHandlers::PlayCue(int id) {
    m_showRecorded();
    if (m_sound != nullptr) {
        m_sound->PlaySoundResource(id);
    }
}

} // namespace quorby
