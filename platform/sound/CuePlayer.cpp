#include "platform/sound/CuePlayer.h"

#include <utility>

#include "platform/sound/DeadlineWorker.h"

namespace quorby {

std::chrono::microseconds CueLimit(const WavImage& wav, std::chrono::milliseconds margin) {
    return WavLength(wav) + margin;
}

CuePlayer::CuePlayer(SoundLookup lookup, CueDevice device, SoundOutput output,
                     std::unique_ptr<CueRunner> runner)
    : m_lookup(std::move(lookup)), m_device(std::move(device)), m_output(output),
      m_runner(runner ? std::move(runner) : std::make_unique<DeadlineWorker>()) {}

// The task holds its own copy of the cue and of the device's play, and the image lives in the program
// for its whole run, so an abandoned task never reaches into this player.
void CuePlayer::PlaySoundResource(int id) {
    if (m_output == SoundOutput::Muted || !m_lookup || !m_device.play) {
        return;
    }
    const std::span<const std::uint8_t> image = m_lookup(id);
    const Cue cue{image, ParseWavImage(image)};
    if (!cue.wav.ok() || cue.wav.data.empty()) {
        return;
    }
    (void)m_runner->Run(
        [cue, play = m_device.play](const CueRunner::AbandonFlag& abandoned) { play(cue, abandoned); },
        CueLimit(cue.wav, m_margin), m_device.cut);
}

bool CuePlayer::Stalled() const {
    return m_runner->Busy();
}

} // namespace quorby
