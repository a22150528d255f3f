/*
 * Passes seeds and draws on to a real generator, so logging them does not alter the number
 * sequence.
 */
#include "platform/testing/RecordingRandom.h"

#include <string>

namespace quorby {

void RecordingRandom::Srand(unsigned seed) {
    m_seeds.push_back(seed);
    m_generator.Srand(seed);
    m_log.Add("srand " + std::to_string(seed));
}

int RecordingRandom::Rand() {
    if (m_logDraws) {
        m_log.Add("rand");
    }
    return m_generator.Rand();
}

} // namespace quorby
