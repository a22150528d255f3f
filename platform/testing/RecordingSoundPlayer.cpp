/*
 * Notes each requested sound id in its own list and the log.
 */
#include "platform/testing/RecordingSoundPlayer.h"

#include <string>

namespace quorby {

void RecordingSoundPlayer::PlaySoundResource(int id) {
    m_played.push_back(id);
    m_log.Add("sound " + std::to_string(id));
}

} // namespace quorby
